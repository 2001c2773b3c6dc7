// The headers of the tests of windows, compiled once for the whole build
// (cmake/precompiledheaders.cmake): the windows' and the whole of Qt Core,
// which Qt Test includes.
#pragma once

#include "windows.h"

#include <QtCore/QtCore>
