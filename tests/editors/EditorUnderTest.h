#pragma once

// The editor of the model a test executable is built for (ORO_TEST_MODEL).

#include "../processor/ModelUnderTest.h"

#if ORO_TEST_MODEL == 7
 #include <editors/ql7/Oro_ql7AudioProcessorEditor.h>
using Editor = Oro_ql7AudioProcessorEditor;
#else
 #include <editors/ql3/Oro_ql3AudioProcessorEditor.h>
using Editor = Oro_ql3AudioProcessorEditor;
#endif
