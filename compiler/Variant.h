// A plain value of the kinds the system passes around loosely: nothing, a truth value, a whole
// number, a floating number or a text. Settings values, element values and message extras use it;
// the forgiving conversions of FunctionsV2 turn it into what a caller needs.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <variant>

namespace qarn {

class Variant {
public:
    Variant() = default;
    Variant(bool Value) : mValue(Value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Variant(T Value)
        : mValue(static_cast<long long>(Value))
    {}
    Variant(double Value) : mValue(Value) {}
    Variant(float Value) : mValue(static_cast<double>(Value)) {}
    Variant(const char* Value) : mValue(std::string(Value ? Value : "")) {}
    Variant(std::string Value) : mValue(std::move(Value)) {}
    Variant(std::string_view Value) : mValue(std::string(Value)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(mValue); }
    bool IsBool() const { return std::holds_alternative<bool>(mValue); }
    bool IsInteger() const { return std::holds_alternative<long long>(mValue); }
    bool IsDouble() const { return std::holds_alternative<double>(mValue); }
    bool IsNumber() const { return IsInteger() || IsDouble(); }
    bool IsText() const { return std::holds_alternative<std::string>(mValue); }

    // Raw reads; each is only meaningful for the matching kind (else false / 0 / "").
    bool GetBool() const { return IsBool() ? std::get<bool>(mValue) : false; }
    long long GetInteger() const { return IsInteger() ? std::get<long long>(mValue) : 0; }
    double GetDouble() const
    {
        if (IsDouble()) return std::get<double>(mValue);
        return static_cast<double>(GetInteger());
    }
    const std::string& GetText() const
    {
        static const std::string empty;
        return IsText() ? std::get<std::string>(mValue) : empty;
    }

    bool operator==(const Variant& Other) const = default;

private:
    std::variant<std::monostate, bool, long long, double, std::string> mValue;
};

}  // namespace qarn
