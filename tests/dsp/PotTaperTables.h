#pragma once

// The suite every taper table of a model runs (tests/dsp/PotTaperTest.cpp);
// each model's tests instantiate it with its tables:
//
//   INSTANTIATE_TEST_SUITE_P (MyModel, TaperTables, ::testing::Values (NamedTable { "Mid narrow", &Mid::constants.narrowTaper }, ...));

#include <dsp/PotTaper.h>

#include <gtest/gtest.h>

#include <ostream>

namespace oro::test
{

struct NamedTable
{
    const char* name;
    const TaperTable* table;
};

inline void PrintTo (const NamedTable& t, std::ostream* os)
{
    *os << t.name;
}

class TaperTables : public ::testing::TestWithParam<NamedTable>
{
};

} // namespace oro::test
