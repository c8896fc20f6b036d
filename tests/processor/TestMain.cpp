/*
 * Passes the command line to the shared runner and returns its result.
 */
#include "../common/TestMain.h"

int main (int argc, char** argv)
{
    return oro::test::runAllTests (argc, argv);
}
