#pragma once
// Rewrites the exact integers of an expression in place
// (RValue::TransformIntegers): each integer node offers its value, and when the
// transformer accepts it the node takes the transformer's result.

class BigInteger;

class IntegerTransformer
{
public:
    virtual ~IntegerTransformer() = default;
    // True when `value` is to be replaced; the replacement is written to `result`.
    virtual bool Transform(const BigInteger& value, BigInteger& result) = 0;
};
