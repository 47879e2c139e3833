#include "game/GameProcess.h"
