#pragma once
// Options of every display (formula layout) operation of the expressions.

struct DisplayOptions
{
    bool withDefinitions = false; // show intermediate-variable definitions below
    bool degreeForm = false;      // trigonometric functions in degree form
    int digits = 15;              // significant digits of real numbers
};
