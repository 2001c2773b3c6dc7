// The headers of the tests of models, compiled once for the whole build
// (cmake/precompiledheaders.cmake): the models' and the whole of Qt Core,
// which Qt Test includes. Qt Test's own headers read the folder of each test
// (QT_TESTCASE_BUILDDIR) and so stay out.
#pragma once

#include "models.h"

#include <QtCore/QtCore>
