#include "gamedata/starter_loadout.h"

namespace pilotsmith::gamedata {

namespace {

bool valueIs(const IniSection& section, std::string_view key, std::string_view expected) {
    const auto value = section.value(key);
    return value.has_value() && equalsIgnoringAsciiCase(*value, expected);
}

std::vector<const IniSection*> goods(const std::vector<IniDocument>& goodsFiles) {
    std::vector<const IniSection*> all;
    for (const auto& document : goodsFiles) {
        const auto found = document.sectionsNamed("Good");
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

} // namespace

StarterLoadout findStarterLoadout(const std::vector<IniDocument>& goodsFiles, std::string_view ship,
                                  const std::function<bool(std::string_view)>& isEngine,
                                  const std::function<bool(std::string_view)>& isPowerGenerator) {
    const auto allGoods = goods(goodsFiles);
    std::optional<std::string_view> hull;
    for (const auto* good : allGoods) {
        if (valueIs(*good, "category", "shiphull") && valueIs(*good, "ship", ship)) {
            hull = good->value("nickname");
            break;
        }
    }
    StarterLoadout loadout;
    if (!hull) {
        return loadout;
    }
    for (const auto* good : allGoods) {
        if (!valueIs(*good, "category", "ship") || !valueIs(*good, "hull", *hull)) {
            continue;
        }
        for (const auto* addon : good->entriesNamed("addon")) {
            if (addon->values.empty()) {
                continue;
            }
            const std::string& nickname = addon->values.front();
            if (!loadout.engine && isEngine(nickname)) {
                loadout.engine = nickname;
            } else if (!loadout.powerGenerator && isPowerGenerator(nickname)) {
                loadout.powerGenerator = nickname;
            }
        }
        break;
    }
    return loadout;
}

} // namespace pilotsmith::gamedata
