#pragma once

#include <gtest/gtest.h>
#include <string>

namespace pilotsmith::test {

// Names a parameterised case after its `name` member.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

} // namespace pilotsmith::test
