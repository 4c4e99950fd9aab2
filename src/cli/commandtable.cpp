/*
 * Gathers the subcommand definitions, each defined in its own file, into one fixed array in help
 * order. cliCommands hands out a list copied from that array. A new command needs its declaration
 * here and its address in the table.
 */
#include "clicommand.h"

#include <iterator>

// Every subcommand, one line each, in the order of the help.
extern const CliCommand htmlCommand;
extern const CliCommand showCommand;
extern const CliCommand newCommand;
extern const CliCommand modernCommand;
extern const CliCommand exportCommand;
extern const CliCommand checkCommand;
extern const CliCommand demoCommand;
extern const CliCommand setCommand;
extern const CliCommand deriveCommand;
extern const CliCommand importCommand;
extern const CliCommand modernizeCommand;

namespace {

const CliCommand *const commandTable[] = {
    &htmlCommand,
    &showCommand,
    &newCommand,
    &modernCommand,
    &exportCommand,
    &checkCommand,
    &demoCommand,
    &setCommand,
    &deriveCommand,
    &importCommand,
    &modernizeCommand,
};

} // namespace

CliCommandList cliCommands()
{
    // The list's length follows the array, through its begin and end iterators.
    return {std::begin(commandTable), std::end(commandTable)};
}
