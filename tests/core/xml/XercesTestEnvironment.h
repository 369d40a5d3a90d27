#pragma once
// Initialises the XML library once for a whole test program, as the
// application does at start-up, and terminates it at the end. Include this
// header from any test file that parses XML; the inline variable registers the
// environment once however many files include it.

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

class XercesTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

inline ::testing::Environment* const kXercesTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new XercesTestEnvironment);
