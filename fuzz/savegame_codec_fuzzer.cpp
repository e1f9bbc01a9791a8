// Any bytes given to the savegame codec: no crash, and what decodes re-encodes to the same
// bytes. The head decoder agrees with the full decoder on everything the savegame list reads.
#include "core/line_store.h"
#include "core/savegame_codec.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace pilotsmith;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Result<DecodedSavegame> full = decodeSavegame(bytes);
    const Result<DecodedSavegame> head = decodeSavegameHead(bytes);

    if (!full) {
        FUZZ_CHECK(full.error().code != kCodecSuccess);
        FUZZ_CHECK(!full.error().message.empty());
    }
    if (!head) {
        FUZZ_CHECK(head.error().code != kCodecSuccess);
        // The head is part of the whole: a fault in it is a fault of the whole file.
        FUZZ_CHECK(!full);
    }
    if (!full) {
        return 0;
    }

    // Saving an unchanged savegame writes back exactly the bytes that were read.
    FUZZ_CHECK(encodeSavegame(full->text, full->form) == bytes);

    FUZZ_CHECK(head->form == full->form);
    FUZZ_CHECK(std::string_view(full->text).starts_with(head->text));

    // The savegame list reads only the head; it must see what a reading of the whole file sees.
    const auto headStore = readLineStore(head->text, ReadMode::header);
    const auto fullStore = readLineStore(full->text, ReadMode::header);
    FUZZ_CHECK(headStore.ok() && fullStore.ok());
    FUZZ_CHECK(headStore->entries() == fullStore->entries());
    return 0;
}
