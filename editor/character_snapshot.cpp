// The typed read model of a character: the line store read with the load's rules (one row
// cursor from key to key, the equipment and cargo blocks ending at "last_base"), without
// touching any control.
#include "editor/character_snapshot.h"

#include "core/player_keys.h"
#include "core/player_section.h"
#include "core/text_fields.h"
#include "editor/item_classification.h"

#include <algorithm>

namespace pilotsmith {

namespace {

// A whole number with optional blanks around it, or none.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    return parseWhole<std::int64_t>(trimBlanks(text));
}

class SnapshotReader {
public:
    SnapshotReader(const LineStore& store, const ReferenceData& data)
        : store_(store), data_(data) {}

    CharacterSnapshot read() {
        std::size_t n = readFactions();
        n = readMoney(n);
        n = readSystem(n);
        n = readBaseOrPosition(n);
        n = readShip(n);
        readEquipment(n);
        readCargo();
        return std::move(snapshot_);
    }

private:
    bool atEnd(std::size_t n) const { return store_.isEnd(n); }

    // From the carried cursor, and once more from the first row, as the load searches:
    // files written by hand or by servers do not always keep the game's order of keys.
    std::size_t search(std::size_t from, std::string_view key) const {
        const std::size_t found = store_.scan(from, key);
        return atEnd(found) && from != 0 ? store_.scan(0, key) : found;
    }

    // The house block of the player section: its first house line and every following line
    // that is empty or another house line. Names stop at the first record without a nickname.
    std::size_t readFactions() {
        const RowRange player = playerSection(store_);
        std::size_t n = player.begin;
        while (n < player.end && (store_[n].empty() || !beginsWith(store_[n], keys::house))) {
            ++n;
        }
        const ReferenceTable& factions = data_.table(TableKind::factions);
        bool named = true;
        for (; n < player.end && (store_[n].empty() || beginsWith(store_[n], keys::house)); ++n) {
            if (store_[n].empty()) {
                continue;
            }
            FactionSnapshot faction;
            faction.nickname = keys::houseNickname(store_[n]);
            faction.reputation = keys::houseReputation(store_[n]);
            named = named && !faction.nickname.empty();
            if (named) {
                const ReferenceRow* known = factions.findRowByKey(faction.nickname);
                faction.name =
                    known != nullptr && !known->name.empty() ? known->name : "UNKNOWN FACTION";
            }
            snapshot_.factions.push_back(std::move(faction));
        }
        return snapshot_.factions.empty() ? 0 : n;
    }

    std::size_t readMoney(std::size_t from) {
        const std::size_t n = search(from, keys::money);
        if (atEnd(n)) {
            return 0;
        }
        snapshot_.money = wholeNumber(keys::valueOf(store_[n]));
        return n;
    }

    std::size_t readSystem(std::size_t from) {
        snapshot_.location = "Player not docked";
        const std::size_t n = search(from, keys::system);
        if (atEnd(n)) {
            return 0;
        }
        if (const ReferenceRow* system =
                data_.table(TableKind::systems).findRowByKey(keys::valueOf(store_[n]))) {
            snapshot_.system = system->name;
            systemKey_ = system->key;
            snapshot_.location = system->name;
        }
        return n;
    }

    std::size_t readBaseOrPosition(std::size_t from) {
        std::size_t n = store_.scan(from, keys::base, keys::pos);
        if (atEnd(n) && from != 0) {
            n = store_.scan(0, keys::base, keys::pos);
        }
        if (atEnd(n)) {
            snapshot_.location = "UNKNOWN LOCATION";
            return 0;
        }
        if (beginsWith(store_[n], keys::pos)) {
            snapshot_.location = keys::valueOf(store_[n]) + ", " + snapshot_.location;
            return n;
        }
        const ReferenceRow* base =
            data_.table(TableKind::bases).findRowByKey(keys::valueOf(store_[n]));
        if (base == nullptr || !snapshot_.system) {
            return n;
        }
        // Docked only at a base the system's list shows (by name, as the list finds it).
        const auto listed = data_.basesInSystem(systemKey_);
        if (std::any_of(listed.begin(), listed.end(),
                        [&](const ReferenceRow* row) { return row->name == base->name; })) {
            snapshot_.base = base->name;
            snapshot_.location = base->name + ", " + *snapshot_.system;
        }
        return n;
    }

    std::size_t readShip(std::size_t from) {
        const std::size_t n = search(from, keys::shipArchetype);
        if (atEnd(n)) {
            return 0;
        }
        if (const ReferenceRow* ship = shipForLine(data_, store_[n])) {
            snapshot_.ship = ship->name;
        }
        return n;
    }

    void readEquipment(std::size_t from) {
        for (std::size_t n = search(from, keys::equip);
             !atEnd(n) && !contains(store_[n], keys::lastBase); ++n) {
            if (!beginsWith(store_[n], keys::equip)) {
                continue;
            }
            const EquipClass found = classifyEquipLine(data_, store_[n]).found;
            if (found.item == nullptr) {
                continue;
            }
            const std::string& name = found.item->name;
            switch (found.target) {
            case EquipTarget::forwardHardpoints:
                snapshot_.forwardHardpoints.push_back(name);
                break;
            case EquipTarget::equipment:
                snapshot_.equipment.push_back(name);
                break;
            case EquipTarget::lights:
                snapshot_.lights.push_back(name);
                break;
            case EquipTarget::turrets:
                snapshot_.turrets.push_back(name);
                break;
            case EquipTarget::shield: // a later piece of the same kind is the one shown
                snapshot_.shield = name;
                break;
            case EquipTarget::engine:
                snapshot_.engine = name;
                break;
            case EquipTarget::power:
                snapshot_.powerGenerator = name;
                break;
            }
        }
    }

    void readCargo() {
        for (std::size_t n = store_.scan(0, keys::cargo);
             !atEnd(n) && !contains(store_[n], keys::lastBase); ++n) {
            if (!beginsWith(store_[n], keys::cargo)) {
                continue;
            }
            const auto [item, line] = cargoItemForLine(data_, store_[n]);
            if (item != nullptr) {
                snapshot_.cargo.push_back(
                    {item->name, wholeNumber(cargoAmountText(keys::withoutComment(line)))});
            }
        }
    }

    const LineStore& store_;
    const ReferenceData& data_;
    std::string systemKey_;
    CharacterSnapshot snapshot_;
};

} // namespace

CharacterSnapshot takeCharacterSnapshot(const LineStore& store, const ReferenceData& data,
                                        std::vector<std::string> loadErrors) {
    CharacterSnapshot snapshot = SnapshotReader(store, data).read();
    snapshot.loadErrors = std::move(loadErrors);
    return snapshot;
}

} // namespace pilotsmith
