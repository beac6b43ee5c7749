// Built only by the LowerLayerCannotCallUp test, which expects the link to fail: the library of
// the statistics and worlds does not carry the battle above it.
#include "battle/Battle.h"

int main() {
    ok::Battle battle;
    return battle.GetHighestWaveIndex();
}
