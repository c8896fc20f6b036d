// The ORO-QL3's taper tables keep the taper's laws.

#include <tests/dsp/PotTaperTables.h>

#include <models/ql3/dsp/HighMid.h>
#include <models/ql3/dsp/LowMid.h>
#include <models/ql3/dsp/ShelfPeakBand.h>

using namespace oro;
using namespace oro::test;

// Runs the shared taper checks on six tables. The entries point at the modules' own static tables,
// so an edited table is tested without a copy to update here. Each name becomes part of a test
// name, so it has to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P (Ql3, TaperTables,
                          ::testing::Values (NamedTable { "LowMidNarrow", &ql3::LowMid::constants.narrowTaper },
                                             NamedTable { "LowMidWide", &ql3::LowMid::constants.wideTaper },
                                             NamedTable { "HighMidNarrow", &ql3::HighMid::constants.narrowTaper },
                                             NamedTable { "HighMidWide", &ql3::HighMid::constants.wideTaper },
                                             NamedTable { "Low", &ql3::Low::taperTable },
                                             NamedTable { "High", &ql3::High::taperTable }),
                          [] (const auto& info) { return std::string (info.param.name); });
