// The precompiled header of the test programs: the station library's, with
// the test framework.
#include "Station.h"

#include <gtest/gtest.h>
