#pragma once
// A document fixture for lessons: the real file codec, results evaluated at
// once, and a factory of new documents for the lesson runner.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "doc/DocTestFixture.h"
#include "doc/xml/vnDocIO.h"
#include "support/AtOnceEvaluator.h"
#include "xml/XercesTestEnvironment.h"
#include "support/lesson/LessonRunner.h"

// The folder of the corpus lessons: under $CORVANE_SOURCE_DIR when it is set,
// else in the source tree the tests were built from, so that listing the
// tests (which CTest does at build time, with no environment) sees every
// lesson of the corpus.
inline std::filesystem::path LessonCorpusFolder()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return std::filesystem::path(source != nullptr && *source != '\0' ? source : CORVANE_BUILT_SOURCE_DIR) / "tests" /
           "app" / "lessons" / "corpus";
}

class LessonFixture : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        vnBackgroundEvaluate::SetEvaluator(evaluator);
    }
    void TearDown() override
    {
        vnBackgroundEvaluate::SetEvaluator(nullptr);
        DocTestFixture::TearDown();
    }

    lesson::DocumentFactory Factory()
    {
        return [this]() {
            auto made = std::make_unique<vnDoc>();
            made->SetCommandProcessor(made->OnCreateCommandProcessor());
            made->SetCodec(io);
            return made;
        };
    }

    std::shared_ptr<AtOnceEvaluator> evaluator = std::make_shared<AtOnceEvaluator>();
    std::shared_ptr<vnDocIO> io = std::make_shared<vnDocIO>();
};
