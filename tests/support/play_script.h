// play_script.h: plays replay commands on a target in a test, expecting them to run to the end,
// and gives back what they printed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/script_runner.h"

namespace dolmir {

inline std::string playScript(ReplayTarget& target, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(in, out, err, target), 0) << err.str();
    return out.str();
}

}  // namespace dolmir
