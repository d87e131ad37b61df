/*
 * Registers the card and ibutton subcommands, which run card-format calculations in the terminal.
 * Encode sends 75PIV to its own calculation, which needs agency, system and credential numbers,
 * and sends other formats to MakeCardData when the format has an encoder. Decode checks reader
 * bits with CheckReaderCardData, and ibutton check validates a number's CRC byte. Results go to
 * the context's out stream. Failures set context.exitCode: kExitUsage for missing options,
 * kExitFailed for refused input.
 */
#include <optional>

#include "catalog/CardData.h"
#include "catalog/CardFormats.h"
#include "catalog/IButton.h"
#include "catalog/ReaderCardData.h"
#include "cli/Commands.h"
#include "cli/Output.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kPIVFormat = "75PIV";

struct EncodeOptions {
    std::string format;
    std::string facilityCode;
    std::string hotStamp;
    std::optional<std::uint64_t> agency;
    std::optional<std::uint64_t> system;
    std::optional<std::uint64_t> credential;
};

void ListFormats(CliContext& context, const OutputOptions& output) {
    const clsCardFormats formats;
    Table table({"Index", "Format", "Name"});
    // Rows follow the order of clsCardFormats and show each format's own index beside its code.
    for (std::int16_t i = 0; i < formats.Count(); ++i) {
        table.Add({std::to_string(formats.FormatIndex(i)), formats.CardFormat(i),
                   formats.StandardName(i)});
    }
    table.Print(context.Out(), output);
}

void Fail(CliContext& context, int exitCode, const std::string& message) {
    // An empty message only sets the exit code.
    if (!message.empty()) context.Err() << "tessera: " << message << "\n";
    context.exitCode = exitCode;
}

// Prints the card data, or fails when the calculation refused the input (it told why).
void PrintCardData(CliContext& context, const std::string& cardData) {
    // The calculation signals refusal with empty text or kUnknownCardData, after explaining
    // through the Ui, so only the exit code is set here.
    if (cardData.empty() || cardData == kUnknownCardData) {
        context.exitCode = kExitFailed;
        return;
    }
    context.Out() << cardData << "\n";
}

void EncodePIV(CliContext& context, const EncodeOptions& options) {
    // The three numbers are optional so that an unset one can be told from zero. Any one missing
    // is a usage error, raised before a Ui is made.
    if (!options.agency || !options.system || !options.credential) {
        Fail(context, kExitUsage, "75PIV needs --agency, --system and --credential");
        return;
    }
    TerminalUi ui = context.MakeUi();
    PrintCardData(context,
                  MakePIVCardData(ui, *options.credential, *options.agency, *options.system));
}

void Encode(CliContext& context, const EncodeOptions& options) {
    // 75PIV is matched before the encoder check, so it never reaches HasCardEncoder.
    if (options.format == kPIVFormat) {
        EncodePIV(context, options);
        return;
    }
    if (!HasCardEncoder(options.format)) {
        Fail(context, kExitFailed,
             "card format " + options.format +
                 " has no encoder: its card data is typed in full or read from a reader");
        return;
    }
    // The facility code may be empty here; MakeCardData decides whether that is acceptable.
    if (options.hotStamp.empty()) {
        Fail(context, kExitUsage, "--hot-stamp is required");
        return;
    }
    TerminalUi ui = context.MakeUi();
    PrintCardData(context,
                  MakeCardData(ui, options.hotStamp, options.format, options.facilityCode));
}

void Decode(CliContext& context, const std::string& format, const std::string& readerData) {
    TerminalUi ui = context.MakeUi();
    const auto card = CheckReaderCardData(ui, format, readerData);
    // CheckReaderCardData has already told the person why, so only the exit code is set.
    if (!card) {
        context.exitCode = kExitFailed;
        return;
    }
    context.Out() << "facility-code=" << card->FacilityCode << " hot-stamp=" << card->HotStamp
                  << " card-data=" << card->CardData << "\n";
}

void CheckIButton(CliContext& context, const std::string& value) {
    TerminalUi ui = context.MakeUi();
    // IsValidIButton reports through the Ui; this only maps its answer to the exit code or to
    // "valid".
    if (!IsValidIButton(value, true, ui)) {
        context.exitCode = kExitFailed;
        return;
    }
    context.Out() << "valid\n";
}

void AddEncode(CLI::App& card, CliContext& context) {
    // The options are shared so the values CLI11 parses into outlive AddEncode and reach the
    // callback.
    auto options = std::make_shared<EncodeOptions>();
    CLI::App* encode = card.add_subcommand("encode", "Compute the card data of a card");
    encode->add_option("--format", options->format, "Card format code, e.g. 26")->required();
    encode->add_option("--facility-code", options->facilityCode, "Facility code");
    encode->add_option("--hot-stamp", options->hotStamp, "Number printed on the card");
    encode->add_option("--agency", options->agency, "75PIV agency code");
    encode->add_option("--system", options->system, "75PIV system code");
    encode->add_option("--credential", options->credential, "75PIV credential code");
    encode->callback([&context, options] { Encode(context, *options); });
}

void AddDecode(CLI::App& card, CliContext& context) {
    auto format = std::make_shared<std::string>();
    auto readerData = std::make_shared<std::string>();
    CLI::App* decode = card.add_subcommand("decode", "Decode the bits a desk reader delivered");
    decode->add_option("--format", *format, "Card format code, e.g. 26")->required();
    decode
        ->add_option("--reader-data", *readerData,
                     "Bit count as two digits, then the bits as 0/1, first bit first")
        ->required();
    decode->callback([&context, format, readerData] { Decode(context, *format, *readerData); });
}

}  // namespace

void AddCardCommands(CLI::App& app, CliContext& context) {
    CLI::App* card = app.add_subcommand("card", "Card formats and card data");
    // card and ibutton each require exactly one subcommand.
    card->require_subcommand(1);
    CLI::App* formats = card->add_subcommand("formats", "List the card formats");
    const auto output = AddOutputOptions(*formats, true);
    formats->callback([&context, output] { ListFormats(context, *output); });
    AddEncode(*card, context);
    AddDecode(*card, context);

    CLI::App* ibutton = app.add_subcommand("ibutton", "iButton numbers");
    ibutton->require_subcommand(1);
    auto value = std::make_shared<std::string>();
    CLI::App* check = ibutton->add_subcommand("check", "Check an iButton number's CRC byte");
    check->add_option("VALUE", *value, "16 hexadecimal digits, CRC byte first")->required();
    check->callback([&context, value] { CheckIButton(context, *value); });
}

}  // namespace tessera::cli
