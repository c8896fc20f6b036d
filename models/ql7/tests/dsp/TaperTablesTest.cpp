// The ORO-QL7's taper tables keep the taper's laws.

#include <tests/dsp/PotTaperTables.h>

#include <models/ql7/dsp/HighLow.h>
#include <models/ql7/dsp/Mid.h>

using namespace oro;
using namespace oro::test;

// The tables are passed by address, so they must outlive the tests; static members do. The names
// become test name suffixes and must therefore be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P (Ql7, TaperTables,
                          ::testing::Values (NamedTable { "MidNarrow", &ql7::Mid::constants.narrowTaper },
                                             NamedTable { "MidWide", &ql7::Mid::constants.wideTaper },
                                             NamedTable { "High", &ql7::HighLow::highTaper },
                                             NamedTable { "Low", &ql7::HighLow::lowTaper }),
                          [] (const auto& info) { return std::string (info.param.name); });
