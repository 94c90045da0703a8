// Plans for the tests, written as the list of their networks' JSON.
#ifndef NETQUILL_TESTS_PLAN_TEXTS_H
#define NETQUILL_TESTS_PLAN_TEXTS_H

#include <gtest/gtest.h>

#include <string>

#include "netquill_plan_file.h"

// plan_text is a plan file holding networks, a JSON list's inside.
inline std::string plan_text(const std::string& networks)
{
    return "{\"format\": \"netquill-plan\", \"version\": 1, \"networks\": [" + networks + "]}";
}

// plan_of reads plan_text(networks), which must be a good plan.
inline Address_Plan plan_of(const std::string& networks)
{
    Address_Plan plan;
    std::string error;
    EXPECT_TRUE(Parse_Plan(plan_text(networks), &plan, &error)) << error;
    return plan;
}

#endif
