#pragma once
// The result holder of a measure or expression: keeps the result's name
// (unique in the document through the manager the document supplies) and its
// settings, starts the evaluation of the item's value and hands the latest
// result back with name and settings.

#include <memory>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/eval/vnResult.h"
#include "doc/eval/vnResultSettings.h"
#include "expr/names/SCName.h"

class vnResultGenerator
{
public:
    // The document's manager of result names.
    class Manager
    {
    public:
        virtual ~Manager() = default;
        virtual SCName MakeName(const SCName& requested, bool keep) = 0;
        virtual bool AcceptName(const SCName& name) = 0;
        virtual void ReleaseName(const SCName& name) = 0;
        virtual int GetSizeLimit() = 0;
    };

    vnResultGenerator(std::shared_ptr<Manager> manager,
                      std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                      const vnResultSettings& settings);
    ~vnResultGenerator();
    vnResultGenerator(const vnResultGenerator&) = delete;
    vnResultGenerator& operator=(const vnResultGenerator&) = delete;

    bool Rename(const SCName& newName);
    const SCName& GetName() const { return m_name; }
    int GetSizeLimit() const;
    // A copy of the settings; tooBig is worked out only when checkSize is set
    // (the stand-in value size is 0, so nothing is too big yet).
    vnResultSettings GetSettings(bool checkSize) const;
    void SetSettings(vnResultSettings settings) { m_settings = std::move(settings); }
    vnResult GetResult(bool checkSize) const;
    void Evaluate(const vnValueRef& value);
    void SetResult(const vnValueRef& value);
    // Keeps the value as the holder's value without evaluating it.
    void KeepValue(const vnValueRef& value) { m_evaluate.SetValue(value); }
    vnValueRef GetValue() const { return m_evaluate.GetValue(); }
    bool HasValue() const { return m_evaluate.GetValue().HasExpression(); }
    bool IsIdle() const;
    void SetIsAngle(bool isAngle) { m_evaluate.SetIsAngle(isAngle); }
    // For results delivered later by an evaluator that keeps them pending.
    vnBackgroundEvaluate& GetEvaluate() { return m_evaluate; }

private:
    vnBackgroundEvaluate m_evaluate;
    std::shared_ptr<Manager> m_manager;
    SCName m_name;
    vnResultSettings m_settings;
};
