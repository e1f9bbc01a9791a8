#include "cli/commands.h"
#include "cli/console_dialogs.h"
#include "cli/exit_codes.h"
#include "cli/headless_session.h"
#include "cli/json_writer.h"
#include "core/line_store.h"
#include "core/path_text.h"
#include "core/reference_tables.h"
#include "core/savegame_codec.h"
#include "editor/character_editor.h"
#include "selection/description_codec.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pilotsmith::cli {

namespace {

struct ShowOptions {
    std::string savegame;
    std::optional<std::string> dataDir;
    bool json = false;
};

// The report of --json, written as it goes: a savegame's file view has tens of thousands of
// rows, which a tree of JSON values would copy twice before printing. Members are written in
// name order, the order the report has always had.
void writeJsonReport(JsonWriter& out, const CharacterEditor& editor) {
    const auto& c = editor.controls;
    out.beginObject();
    out.key("base");
    out.value(c.lstBases.selectedText());
    out.key("cargo");
    out.beginArray();
    for (std::size_t row = 0; row < c.lstPlayerCargo.rows.size(); ++row) {
        out.beginObject();
        out.key("amount");
        out.value(row < c.lstPlayerCargoAmounts.rows.size()
                      ? std::string_view(c.lstPlayerCargoAmounts.rows[row])
                      : std::string_view());
        out.key("name");
        out.value(c.lstPlayerCargo.rows[row]);
        out.endObject();
    }
    out.endArray();
    out.key("engine");
    out.value(c.cmbPlayerEngine.selectedText());
    out.key("equipment");
    out.value(c.lstPlayerEquipment.rows);
    out.key("factions");
    out.beginArray();
    for (const auto& record : editor.factionRecords) {
        out.beginObject();
        out.key("name");
        out.value(record.name);
        out.key("nickname");
        out.value(record.key);
        out.key("reputation");
        out.value(record.popularity);
        out.endObject();
    }
    out.endArray();
    out.key("fileView");
    out.value(c.lstFileView.rows);
    out.key("forwardHardpoints");
    out.value(c.lstPlayerForwardHardpoints.rows);
    out.key("lights");
    out.value(c.lstPlayerLights.rows);
    out.key("loadErrors");
    out.value(c.lstFileLoadErrors.rows);
    out.key("location");
    out.value(c.lblPlayerLocation.text);
    out.key("money");
    out.value(c.txtPlayerMoney.text);
    out.key("powerGenerator");
    out.value(c.cmbPlayerPowerGenerator.selectedText());
    out.key("shield");
    out.value(c.cmbPlayerShield.selectedText());
    out.key("ship");
    out.value(c.cmbPlayerShip.selectedText());
    out.key("system");
    out.value(c.lstSystems.selectedText());
    out.key("turrets");
    out.value(c.lstPlayerTurrets.rows);
    out.endObject();
}

// Collects output and writes it in large pieces: a savegame's file view has tens of
// thousands of rows, and a few large writes cost far less than three stream insertions
// per row, without holding the whole report in memory.
class ReportWriter {
public:
    explicit ReportWriter(std::ostream& out) : out_(out), buffer_(new char[kCapacity]) {}
    ~ReportWriter() { flush(); }
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    ReportWriter& operator<<(std::string_view text) {
        put(text);
        return *this;
    }

    // One row of a list: indented, on a line of its own.
    void row(std::string_view text) {
        if (text.size() + 3 > kCapacity - size_) {
            put("  ");
            put(text);
            put("\n");
            return;
        }
        char* out = buffer_.get() + size_;
        out[0] = ' ';
        out[1] = ' ';
        std::memcpy(out + 2, text.data(), text.size());
        out[2 + text.size()] = '\n';
        size_ += text.size() + 3;
    }

    void flush() {
        out_.write(buffer_.get(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }

private:
    static constexpr std::size_t kCapacity = 64 * 1024;

    void put(std::string_view text) {
        if (text.size() > kCapacity - size_) {
            flush();
            if (text.size() > kCapacity) {
                out_.write(text.data(), static_cast<std::streamsize>(text.size()));
                return;
            }
        }
        std::memcpy(buffer_.get() + size_, text.data(), text.size());
        size_ += text.size();
    }

    std::ostream& out_;
    std::unique_ptr<char[]> buffer_; // not zero-filled: only the written part is ever read
    std::size_t size_ = 0;
};

template <typename Row>
void printList(ReportWriter& out, std::string_view label, const std::vector<Row>& rows) {
    out << label << (rows.empty() ? ": (none)\n" : ":\n");
    for (const auto& row : rows) {
        out.row(row);
    }
}

void printText(ReportWriter& out, const CharacterEditor& editor) {
    const auto& c = editor.controls;
    const auto field = [&out](std::string_view label, std::string_view value) {
        out << label << ": " << value << "\n";
    };
    field("Money", c.txtPlayerMoney.text);
    field("System", c.lstSystems.selectedText());
    field("Base", c.lstBases.selectedText());
    field("Location", c.lblPlayerLocation.text);
    field("Ship", c.cmbPlayerShip.selectedText());
    field("Engine", c.cmbPlayerEngine.selectedText());
    field("Power generator", c.cmbPlayerPowerGenerator.selectedText());
    field("Shield", c.cmbPlayerShield.selectedText());
    printList(out, "Forward hardpoints", c.lstPlayerForwardHardpoints.rows);
    printList(out, "Equipment", c.lstPlayerEquipment.rows);
    printList(out, "Lights", c.lstPlayerLights.rows);
    printList(out, "Turrets", c.lstPlayerTurrets.rows);
    std::vector<std::string> cargo;
    for (std::size_t row = 0; row < c.lstPlayerCargo.rows.size(); ++row) {
        cargo.push_back(c.lstPlayerCargo.rows[row] + " x " +
                        (row < c.lstPlayerCargoAmounts.rows.size()
                             ? c.lstPlayerCargoAmounts.rows[row]
                             : std::string()));
    }
    printList(out, "Cargo", cargo);
    std::vector<std::string> factions;
    for (const auto& record : editor.factionRecords) {
        factions.push_back(record.name + " (" + record.key +
                           "): " + nlohmann::json(record.popularity).dump());
    }
    printList(out, "Factions", factions);
    printList(out, "Load errors", c.lstFileLoadErrors.rows);
    printList(out, "File view", c.lstFileView.rows);
}

int runShow(const ShowOptions& options) {
    ConsoleDialogs dialogs(std::cerr, false);
    HeadlessSession session("show", dialogs, options.dataDir);
    if (!session.load(pathFromUtf8(options.savegame))) {
        return kExitFailed;
    }
    const CharacterEditor& editor = session.editor();

    if (options.json) {
        // Savegame text is not always valid UTF-8; such bytes show as U+FFFD.
        {
            JsonWriter writer(std::cout);
            writeJsonReport(writer, editor);
        }
        std::cout << '\n';
    } else {
        ReportWriter writer(std::cout);
        printText(writer, editor);
    }
    std::cout.flush();
    return std::cout ? kExitSuccess : kExitFailed;
}

} // namespace

void addShowCommand(CLI::App& app, int& exitStatus) {
    auto* command = app.add_subcommand(
        "show", "Load a savegame as the editor window does and print what it shows; messages "
                "go to stderr. A savegame that cannot be loaded is reported in one line.");
    auto options = std::make_shared<ShowOptions>();
    command->add_option("file", options->savegame, "The .fl savegame")->required();
    command->add_option("--data-dir", options->dataDir,
                        "Folder of the GAMEDATA files (default: $PILOTSMITH_DATA_DIR, else beside "
                        "the program)");
    command->add_flag("--json", options->json, "Print one JSON object");
    command->callback([options, &exitStatus] { exitStatus = runShow(*options); });
}

} // namespace pilotsmith::cli
