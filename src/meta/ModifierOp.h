#pragma once
// What a special event does to the balance value it targets: leave it, add to it, multiply it or
// replace it. The manager holds one per target; the no-op is shared by every target at rest.
#include <memory>
#include <string_view>

namespace ok {

class ModifierOp {
public:
    virtual ~ModifierOp() = default;
    [[nodiscard]] virtual float Apply(float value) const = 0;
    // True only for the no-op: a value that was never changed may be passed on exactly.
    [[nodiscard]] virtual bool IsNop() const { return false; }
};

class ModifierOpNop final : public ModifierOp {
public:
    [[nodiscard]] float Apply(float value) const override { return value; }
    [[nodiscard]] bool IsNop() const override { return true; }
};

class ModifierOpAdd final : public ModifierOp {
public:
    explicit ModifierOpAdd(float modifier) : modifier_(modifier) {}
    [[nodiscard]] float Apply(float value) const override { return value + modifier_; }

private:
    float modifier_;
};

class ModifierOpMul final : public ModifierOp {
public:
    explicit ModifierOpMul(float modifier) : modifier_(modifier) {}
    [[nodiscard]] float Apply(float value) const override { return value * modifier_; }

private:
    float modifier_;
};

class ModifierOpSet final : public ModifierOp {
public:
    explicit ModifierOpSet(float modifier) : modifier_(modifier) {}
    [[nodiscard]] float Apply(float /*value*/) const override { return modifier_; }

private:
    float modifier_;
};

// "add", "multiply" or "override"; any other name gives none (the target stays at rest).
std::shared_ptr<const ModifierOp> MakeModifierOp(float modifier, std::string_view operation);

}  // namespace ok
