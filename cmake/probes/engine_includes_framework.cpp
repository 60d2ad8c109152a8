// The engine reaching up to the framework.
#include "framework/util/Utils.h"
