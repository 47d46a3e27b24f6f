#include "engine/platform/headless/headless_platform.h"
