#pragma once
// Window controls until the buy and upgrade panels are drawn: a tap on an empty open spot builds
// a cookie jar when the cookies cover it, a tap on a tower upgrades it when they cover that.
namespace ok::app {

class QuickControls {
public:
    // Hooks every battle scene built from now on.
    static void Install();
};

}  // namespace ok::app
