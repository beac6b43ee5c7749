#pragma once
// The bar that shows the balances away from the battle counters (world select): what its texts
// read and which icons show. The front end draws it.
#include <cstdint>
#include <string>

#include "core/NumberFormatter.h"

namespace ok {

class ResourceBar {
public:
    void SetSoftValue(uint64_t value) { softText_ = NumberFormatter::FormatText(value); }
    void SetHardValue(uint64_t value) { hardText_ = NumberFormatter::FormatText(value); }
    void SetKeyString(std::string text) { keyText_ = std::move(text); }
    // Each world has its own cookie icon.
    void SetSoftIcon(int worldIndex) { softIconWorld_ = worldIndex; }
    // Keys replace the rainbow cookies, or the reverse.
    void ShowKeys(bool show) { keysShown_ = show; }
    void ShowSoft(bool show) { softShown_ = show; }

    std::string_view SoftText() const { return softText_.View(); }
    std::string_view HardText() const { return hardText_.View(); }
    const std::string& KeyText() const { return keyText_; }
    int SoftIconWorld() const { return softIconWorld_; }
    bool KeysShown() const { return keysShown_; }
    bool HardShown() const { return !keysShown_; }
    bool SoftShown() const { return softShown_; }

private:
    NumberFormatter::Text softText_ = NumberFormatter::FormatText(0);
    NumberFormatter::Text hardText_ = NumberFormatter::FormatText(0);
    std::string keyText_;
    int softIconWorld_ = 0;
    bool keysShown_ = false;
    bool softShown_ = true;
};

}  // namespace ok
