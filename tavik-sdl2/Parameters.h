#pragma once
// The parameter value model: domains, restrictions, change flags, access
// modes, limits, the shared data and the Parameter handle.
#include "Parameter.h"
#include "ParameterData.h"
#include "ParameterLimits.h"
#include "ParameterTypes.h"
