#include "game/level/VehicleInputHandler.h"
