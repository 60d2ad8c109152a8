#include "framework/data/CfgFileInfo.h"
