#include "low/Low.h"

#include "high/High.h"
#include "Beside.h"
