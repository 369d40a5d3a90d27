#pragma once
// A document fixture whose exact results complete at once, with their values
// as they stand, and whose document is written and read as the program's
// files are. A figure read back from its file lives in `reopened` until the
// next one is read or the test ends. Fixture is the document fixture the
// tests build their figures with.

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocIO.h"
#include "support/AtOnceEvaluator.h"

template <class Fixture> class AtOnceResultsFixture : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        vnBackgroundEvaluate::SetEvaluator(evaluator);
        this->doc->SetCodec(io);
    }
    void TearDown() override
    {
        delete reopened;
        reopened = nullptr;
        vnBackgroundEvaluate::SetEvaluator(nullptr);
        Fixture::TearDown();
    }

    // The figure read back from the bytes of its file.
    vnDoc& Reopened(vnDoc& d)
    {
        std::string bytes;
        EXPECT_TRUE(d.WriteBytes(bytes, false));
        delete std::exchange(reopened, this->NewDocument());
        reopened->SetCodec(io);
        EXPECT_TRUE(reopened->ReadBytes(bytes));
        return *reopened;
    }

    std::shared_ptr<AtOnceEvaluator> evaluator = std::make_shared<AtOnceEvaluator>();
    std::shared_ptr<vnDocIO> io = std::make_shared<vnDocIO>();
    vnDoc* reopened = nullptr;
};
