#pragma once
// What a generated test program calls besides the engine: values from text,
// the messages that frame each document's test, and the checks that report
// a refused constraint, a failed resolve or a measurement that differs from
// the stored one. Every failure is counted; the library's own main runs the
// generated one and returns the count (at most 125), so that a test runner
// sees failures in the exit status.

#include "GeometryEngine.h"

// Significant digits to which measured values are printed and compared.
#define TEST_COMPARISON_REAL_DIGITS 6

// The generated text declares "void main(int, char**)", which is no valid
// entry point: it becomes this function, which the library's main calls.
#ifndef CORVANE_TEST_SUPPORT_IMPLEMENTATION
#define main corvane_generated_main
#endif
void corvane_generated_main(int argc, char** argv);

namespace cvtest {

// The value of a text in the program's own syntax; 0 for a text that does
// not read (reported as a failure).
SymScalar CreateSymScalar(const char* text);
void FunctionHeaderMessage(const char* name);
void FunctionFooterMessage();
void ResolveConstraintMessage(graph_result result);
void ConstraintErrorMessage(const char* kind);
// Whether the measured value equals the expected text's value: the same
// text at TEST_COMPARISON_REAL_DIGITS, the same number to that many digits,
// or a difference that simplifies to zero.
bool ValidateMeasurement(GeometryEngine& engine, const SymScalar& measured, const char* expected);
void MeasurementErrorMessage(const char* variable, const char* measured, const char* expected);
// Failures counted so far.
int FailureCount();

} // namespace cvtest

#ifndef CORVANE_TEST_SUPPORT_IMPLEMENTATION
using cvtest::ConstraintErrorMessage;
using cvtest::CreateSymScalar;
using cvtest::FunctionFooterMessage;
using cvtest::FunctionHeaderMessage;
using cvtest::MeasurementErrorMessage;
using cvtest::ResolveConstraintMessage;
using cvtest::ValidateMeasurement;
#endif
