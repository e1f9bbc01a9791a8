#include "selection/savegame_discovery.h"

#include "core/line_store.h"
#include "core/savegame_codec.h"
#include "forms/list_box_order.h"
#include "selection/description_codec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <system_error>
#include <unordered_set>

namespace pilotsmith {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The decoded head of a savegame as a header store, or the error that prevented it.
Result<LineStore> readHeaderStore(const std::filesystem::path& path) {
    auto head = readSavegameHead(path);
    if (!head) {
        return head.error();
    }
    return readLineStore(head->text, ReadMode::header);
}

// The entry that may hold the description: empty entries are passed over freely, other
// entries only below index 5.
std::size_t descriptionEntryIndex(const LineStore& store) {
    std::size_t index = 0;
    while (index < store.size()) {
        const auto& entry = store.at(index);
        const bool passOver = entry.empty() || (!beginsWith(entry, kDescriptionKey) &&
                                                !store.isSentinel(index) && index < 5);
        if (!passOver) {
            break;
        }
        ++index;
    }
    return index;
}

void showDecodeFailure(Dialogs& dialogs, int code, const std::filesystem::path& path) {
    dialogs.showMessage("Error Decoding File!  May not be a proper Freelancer character file.  "
                        "Error number " +
                        errorNumberText(code));
    dialogs.showMessage("Bad file was " + pathText(path));
}

std::string duplicateMessage(const std::string& description) {
    return "A savegame by the name of [" + description +
           "] already exists!  Current file will not be added to the list.";
}

} // namespace

std::vector<std::filesystem::path> listSavegameFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return names;
    }
    for (const auto& entry : entries) {
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && isSavegameFileName(entry.path().filename())) {
            names.push_back(entry.path().filename());
        }
    }
    std::sort(names.begin(), names.end(),
              [](const std::filesystem::path& left, const std::filesystem::path& right) {
                  return listBoxLess(pathText(left), pathText(right));
              });
    return names;
}

bool isSavegameFileName(const std::filesystem::path& fileName) {
    const auto name = lowerCase(pathText(fileName));
    return name.size() >= 3 && name.compare(name.size() - 3, 3, ".fl") == 0;
}

bool isAutosave(const std::filesystem::path& fileName) {
    return lowerCase(pathText(fileName)).find("restart.fl") != std::string::npos;
}

std::string errorNumberText(int code) {
    // Codes that fit 16 bits show as their 16-bit value (FFFF for -1); larger ones in full.
    const bool fits16Bits = code >= INT16_MIN && code <= INT16_MAX;
    const auto value = fits16Bits ? static_cast<std::uint32_t>(static_cast<std::uint16_t>(code))
                                  : static_cast<std::uint32_t>(code);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    auto rest = value;
    do {
        text.insert(text.begin(), digits[rest % 16]);
        rest /= 16;
    } while (rest != 0);
    return text;
}

DiscoveryResult discoverSavegames(const std::optional<std::filesystem::path>& savegameFolder,
                                  Dialogs& dialogs, const DiscoveryObserver& observer) {
    const auto setProgress = [&observer](int value) {
        if (observer.onProgressValue) {
            observer.onProgressValue(value);
        }
    };
    const auto setStatus = [&observer](const std::string& status) {
        if (observer.onStatus) {
            observer.onStatus(status);
        }
    };

    DiscoveryResult result;
    if (!savegameFolder) {
        dialogs.showMessage(std::string(kNoDocumentsFolderMessage));
    } else {
        const auto& folder = *savegameFolder;
        const auto fileNames = listSavegameFiles(folder);
        if (observer.onProgressRange) {
            observer.onProgressRange(0, static_cast<int>(fileNames.size()));
        }
        std::unordered_set<std::string> listed;
        for (std::size_t i = 0; i < fileNames.size(); ++i) {
            setProgress(static_cast<int>(i));
            setStatus(std::string(kDecodingStatusPrefix) + std::to_string(i + 1));

            const auto& fileName = fileNames[i];
            if (isAutosave(fileName)) {
                continue;
            }
            const auto path = folder / fileName;
            const auto store = readHeaderStore(path);
            if (!store) {
                showDecodeFailure(dialogs, store.error().code, path);
                continue;
            }
            const auto& entry = store->at(descriptionEntryIndex(*store));
            if (!beginsWith(entry, kDescriptionKey)) {
                continue;
            }
            auto description = descriptionFromEntry(entry);
            if (!description) {
                continue;
            }
            // An empty description counts as a duplicate: the list reads as empty text past
            // its last item.
            if (description->empty() || listed.count(*description) != 0) {
                dialogs.showMessage(duplicateMessage(*description));
                continue;
            }
            listed.insert(*description);
            result.savegameTable.push_back({std::move(*description), path});
            if (observer.onAccepted) {
                observer.onAccepted(result.savegameTable.back());
            }
        }
    }
    setProgress(0);
    setStatus(std::string(kGoodToGoStatus));
    return result;
}

} // namespace pilotsmith
