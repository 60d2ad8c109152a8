#include "framework/data/CfgFileType.h"
