#pragma once
// The wizard computes its surfaces with the project's formulas.
#include "analysis/model/document/SurfaceFormulas.h"
