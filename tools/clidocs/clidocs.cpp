// kolbrin-clidocs: writes kolbrin-cli's manual page and its completions for
// bash, zsh and fish from what `kolbrin-cli --help` says, so that a command
// or option added to the command table reaches the help, the manual page and
// the shells at once. Run by the build, never installed.
//
//   kolbrin-clidocs CLI TEMPLATE OPTIONS VERSION DATE OUTPUT-FOLDER
//
// The help has this shape, which the parser below relies on:
//
//   Aufruf: kolbrin-cli BEFEHL [ARGUMENTE]
//          kolbrin-cli --help | --version
//
//   Befehle:
//     html SCHEMA [-o SEITE]   die HTML-Seite ...
//
//   Paragraphs of notes.
//
// In a command's synopsis an upper-case word is an argument, "-x" or "--xy"
// an option, an upper-case word right after an option its value, and a word
// with "|" a choice of fixed values. SCHEMA is a scheme file (.kwm), SEITE a
// page (.html or .css), any other argument a file.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

struct Option {
    QString name;  // "-o", "--help"
    QString value; // "SEITE", "css|html", or empty for a flag
    // The fixed values a placeholder stands for ("css|vars" for FORM), as
    // the flag's own help line lists them; what the shells complete.
    QString words = {};

    QString completed() const { return words.isEmpty() ? value : words; }
};

struct Command {
    QString name;
    QString arguments;
    QString summary;
    QList<Option> options;
    QStringList positionals; // the arguments in order: "SCHEMA"
    bool lastRepeats = false; // "SCHEMA..."
};

struct Help {
    QStringList synopsis;       // "kolbrin-cli BEFEHL [ARGUMENTE]"
    QList<Option> globalOptions; // from the synopsis lines
    QList<Command> commands;
    QStringList notes;          // paragraphs, each one line
};

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "kolbrin-clidocs: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

bool isMetavariable(const QString &word)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-ZÄÖÜ][A-ZÄÖÜ0-9_-]*$"));
    return pattern.match(word).hasMatch();
}

void parseSynopsis(const QString &arguments, Command &command)
{
    QStringList words;
    for (QString word : arguments.split(u' ', Qt::SkipEmptyParts)) {
        word.remove(u'[').remove(u']');
        if (!word.isEmpty())
            words << word;
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word.startsWith(u'-') && word.size() > 1 && word != u"--") {
            Option option{word, {}};
            if (i + 1 < words.size() && (isMetavariable(words.at(i + 1)) || words.at(i + 1).contains(u'|')))
                option.value = words.at(++i);
            command.options << option;
        } else if (word.endsWith(QStringLiteral("..."))) {
            command.positionals << word.chopped(3);
            command.lastRepeats = true;
        } else if (word != u"--" && word != u"|") {
            command.positionals << word;
        }
    }
}

Help parseHelp(const QString &text)
{
    Help help;
    const QStringList lines = text.split(u'\n');
    qsizetype i = 0;
    static const QRegularExpression usageLine(QStringLiteral("^(?:Aufruf:)?\\s+(kolbrin-cli\\b.*)$"));
    for (; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        const QRegularExpressionMatch match = usageLine.match(lines.at(i));
        if (!match.hasMatch())
            fail(QStringLiteral("unexpected usage line: ") + lines.at(i));
        const QString line = match.captured(1).trimmed();
        help.synopsis << line;
        for (const QString &word : line.split(u' ', Qt::SkipEmptyParts))
            if (word.startsWith(u'-'))
                help.globalOptions << Option{word, {}};
    }
    for (; i < lines.size() && lines.at(i).isEmpty(); ++i) {
    }
    if (i == lines.size() || lines.at(i) != u"Befehle:")
        fail(QStringLiteral("no \"Befehle:\" in the help"));
    static const QRegularExpression commandLine(QStringLiteral("^  (\\S+)( .*?)?  +(\\S.*)$"));
    for (++i; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        const QRegularExpressionMatch match = commandLine.match(lines.at(i));
        if (!match.hasMatch())
            fail(QStringLiteral("unexpected command line: ") + lines.at(i));
        Command command{match.captured(1), match.captured(2).trimmed(), match.captured(3), {}, {}, false};
        parseSynopsis(command.arguments, command);
        help.commands << command;
    }
    if (help.synopsis.isEmpty() || help.commands.isEmpty())
        fail(QStringLiteral("the help names no usage or no command"));
    QString paragraph;
    for (; i <= lines.size(); ++i) {
        if (i == lines.size() || lines.at(i).isEmpty()) {
            if (!paragraph.isEmpty())
                help.notes << paragraph;
            paragraph.clear();
        } else {
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + lines.at(i).trimmed();
        }
    }
    return help;
}

// --- The manual page -------------------------------------------------------

// Text for roff: backslashes escaped, a leading dot or quote kept from
// becoming a request, and hyphens as the minus sign that options need.
QString roff(QString text)
{
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(u'-', QStringLiteral("\\-"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// A synopsis with options and literal words bold and arguments in italics.
QString roffSynopsis(const QString &synopsis)
{
    QStringList parts;
    for (const QString &word : synopsis.split(u' ', Qt::SkipEmptyParts)) {
        QString core = word;
        QString before, after;
        while (core.startsWith(u'['))
            before += core.front(), core.remove(0, 1);
        while (core.endsWith(u']'))
            after.prepend(core.back()), core.chop(1);
        QString shown;
        if (core.isEmpty() || core == u"|")
            shown = core;
        else if (isMetavariable(core.endsWith(QStringLiteral("...")) ? core.chopped(3) : core))
            shown = QStringLiteral("\\fI") + roff(core) + QStringLiteral("\\fR");
        else
            shown = QStringLiteral("\\fB") + roff(core) + QStringLiteral("\\fR");
        parts << before + shown + after;
    }
    return parts.join(u' ');
}

// OPTIONS file: "-o SEITE<TAB>description", one option a line.
QHash<QString, QString> readOptionTexts(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + fileName);
    QHash<QString, QString> texts;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            fail(QStringLiteral("no tab in ") + line);
        // "-o" describes the option whatever its value; "-o SCHEMA" one value.
        texts.insert(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
    }
    return texts;
}

// The text of an option: the one for its name and value ("-o SCHEMA") if
// there is one, else the one for its name alone; empty when there is none.
QString optionText(const Option &option, const QHash<QString, QString> &optionTexts)
{
    return optionTexts.value(option.name + u' ' + option.value, optionTexts.value(option.name));
}

// An option's first sentence, without its full stop, as a shell shows it
// beside the option; its value or name where it has no text.
QString shortOptionText(const Option &option, const QHash<QString, QString> &optionTexts)
{
    QString text = optionText(option, optionTexts);
    if (text.isEmpty())
        text = option.value.isEmpty() ? option.name : option.value;
    return text.section(QStringLiteral(". "), 0, 0).remove(QRegularExpression(QStringLiteral("\\.$")));
}

QString optionHead(const Option &option)
{
    QString head = QStringLiteral("\\fB") + roff(option.name) + QStringLiteral("\\fR");
    if (!option.value.isEmpty())
        head += QStringLiteral(" \\fI") + roff(option.value) + QStringLiteral("\\fR");
    return head;
}

QString manPage(const Help &help, const QString &templateText, const QHash<QString, QString> &optionTexts,
                const QString &version, const QString &date)
{
    QString synopsis;
    for (const QString &line : help.synopsis)
        synopsis += QStringLiteral(".br\n") + roffSynopsis(line) + u'\n';
    for (const Command &command : help.commands)
        synopsis += QStringLiteral(".br\n") + roffSynopsis(QStringLiteral("kolbrin-cli ") + command.name + u' '
                                                           + command.arguments)
            + u'\n';
    synopsis.remove(0, 4); // the first line needs no break

    QString commands;
    for (const Command &command : help.commands)
        commands += QStringLiteral(".TP\n") + roffSynopsis(command.name + u' ' + command.arguments) + u'\n'
            + roff(command.summary) + QStringLiteral(".\n");

    // Every option once, with the commands that take it.
    QString options;
    QStringList seen;
    const auto describe = [&](const Option &option, const QStringList &takenBy) {
        options += QStringLiteral(".TP\n") + optionHead(option) + u'\n';
        const QString text = optionText(option, optionTexts);
        if (!text.isEmpty())
            options += roff(text) + u'\n';
        if (!takenBy.isEmpty())
            options += QStringLiteral("Bei: ") + roff(takenBy.join(QStringLiteral(", "))) + QStringLiteral(".\n");
    };
    for (const Option &option : help.globalOptions) {
        seen << option.name + u' ' + option.value;
        describe(option, {});
    }
    for (const Command &command : help.commands) {
        for (const Option &option : command.options) {
            // An option whose value differs between commands ("-o SEITE",
            // "-o SCHEMA") has an entry for each.
            const QString key = option.name + u' ' + option.value;
            if (seen.contains(key))
                continue;
            seen << key;
            QStringList takenBy;
            for (const Command &other : help.commands)
                for (const Option &o : other.options)
                    if (o.name == option.name && o.value == option.value)
                        takenBy << other.name;
            describe(option, takenBy);
        }
    }

    QString notes;
    for (const QString &paragraph : help.notes)
        notes += QStringLiteral(".PP\n") + roff(paragraph) + u'\n';

    QString page = templateText;
    page.replace(QStringLiteral("@VERSION@"), version);
    page.replace(QStringLiteral("@DATE@"), date);
    page.replace(QStringLiteral("@SYNOPSIS@\n"), synopsis);
    page.replace(QStringLiteral("@COMMANDS@\n"), commands);
    page.replace(QStringLiteral("@OPTIONS@\n"), options);
    page.replace(QStringLiteral("@NOTES@\n"), notes);
    if (page.contains(u'@'))
        fail(QStringLiteral("a placeholder is left in the manual page"));
    return page;
}

// --- Completions -------------------------------------------------------------

// What a value of the help's synopsis completes to: its words in lower case
// ("classic|flat"), scheme files for SCHEMA, pages for SEITE and HTML. Any other
// placeholder (PX, FARBE) is a value the user types: nothing is offered.
struct ValueCompletion {
    QStringList words;
    bool schemes = false;
    bool pages = false;

    // The words, then the shell's own spelling of the files it takes.
    QStringList choices(const QString &schemeFiles, const QString &pageFiles) const
    {
        QStringList all = words;
        if (schemes)
            all << schemeFiles;
        if (pages)
            all << pageFiles;
        return all;
    }
};

ValueCompletion completionOf(const QString &value)
{
    ValueCompletion completion;
    for (const QString &alternative : value.split(u'|')) {
        if (alternative == u"SCHEMA")
            completion.schemes = true;
        else if (alternative == u"SEITE" || alternative == u"HTML")
            completion.pages = true;
        else if (alternative != alternative.toUpper())
            completion.words << alternative;
    }
    return completion;
}

QString shellQuote(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The completion as one word of the script's table: the words and @scheme
// or @page between "|", @none for nothing.
QString bashKind(const QString &value)
{
    const QStringList alternatives = completionOf(value).choices(QStringLiteral("@scheme"), QStringLiteral("@page"));
    return alternatives.isEmpty() ? QStringLiteral("@none") : alternatives.join(u'|');
}

QString optionNames(const QList<Option> &options)
{
    QStringList names;
    for (const Option &option : options)
        names << option.name;
    return names.join(u' ');
}

QString bashCompletion(const Help &help)
{
    QStringList commandNames;
    for (const Command &command : help.commands)
        commandNames << command.name;

    QString table;
    for (const Command &command : help.commands) {
        QStringList valued, positionals;
        for (const Option &option : command.options)
            if (!option.value.isEmpty())
                valued << option.name + u'=' + bashKind(option.completed());
        for (const QString &positional : command.positionals)
            positionals << bashKind(positional);
        table += QStringLiteral("    %1)\n        options=%2\n        valued=%3\n        positionals=%4\n"
                                "        repeats=%5\n        ;;\n")
                     .arg(command.name, shellQuote(optionNames(command.options) + QStringLiteral(" --help")),
                          shellQuote(valued.join(u' ')), shellQuote(positionals.join(u' ')),
                          command.lastRepeats ? QStringLiteral("1") : QStringLiteral("0"));
    }

    QString script = QStringLiteral(R"(# bash completion for kolbrin-cli, made from "kolbrin-cli --help"
# by the build; do not edit.

_kolbrin_cli_complete_kind()
{
    local alternative
    local -a choices=()
    for alternative in ${1//|/ }; do
        case $alternative in
        @scheme) _filedir kwm ;;
        @page) _filedir '@(html|css)' ;;
        @none) ;;
        *) choices+=("$alternative") ;;
        esac
    done
    if ((${#choices[@]})); then
        COMPREPLY+=($(compgen -W "${choices[*]}" -- "$cur"))
    fi
}

_kolbrin_cli()
{
    local cur prev words cword
    _init_completion || return

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W %1 -- "$cur"))
        return
    fi

    local options valued positionals repeats
    case ${words[1]} in
%2    *) return ;;
    esac

    # What stands before the word: options, their values and the arguments
    # given so far; "--" ends the options.
    local i word kind ended=0 given=0 pending=
    for ((i = 2; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $pending ]]; then
            pending=
        elif ((!ended)) && [[ $word == -- ]]; then
            ended=1
        elif ((!ended)) && [[ $word == -?* ]]; then
            for kind in $valued; do
                [[ ${kind%%=*} == "$word" ]] && pending=${kind#*=}
            done
        else
            ((given++))
        fi
    done

    if [[ -n $pending ]]; then
        _kolbrin_cli_complete_kind "$pending"
        return
    fi
    if ((!ended)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --" -- "$cur"))
        return
    fi
    local -a kinds=($positionals)
    if ((given < ${#kinds[@]})); then
        _kolbrin_cli_complete_kind "${kinds[given]}"
    elif ((repeats && ${#kinds[@]})); then
        _kolbrin_cli_complete_kind "${kinds[${#kinds[@]} - 1]}"
    fi
} &&
    complete -F _kolbrin_cli kolbrin-cli
)");
    return script.arg(shellQuote(commandNames.join(u' ') + u' ' + optionNames(help.globalOptions)), table);
}

// zsh's _arguments words take ":" and "[]" as syntax; a description keeps them out.
QString zshText(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u':', QStringLiteral("\\:"))
        .replace(u'[', QStringLiteral("\\["))
        .replace(u']', QStringLiteral("\\]"));
    return text;
}

// A space: nothing to offer, the placeholder shown as the message.
QString zshAction(const QString &value)
{
    const ValueCompletion completion = completionOf(value);
    QStringList actions;
    if (completion.schemes)
        actions << QStringLiteral("_files -g \"*.kwm(-.)\"");
    if (completion.pages)
        actions << QStringLiteral("_files -g \"*.(html|css)(-.)\"");
    if (actions.isEmpty())
        return completion.words.isEmpty() ? QStringLiteral(" ") : u'(' + completion.words.join(u' ') + u')';
    if (!completion.words.isEmpty())
        actions.prepend(QStringLiteral("compadd -- ") + completion.words.join(u' '));
    return actions.size() == 1 ? actions.first() : u'{' + actions.join(QStringLiteral("; ")) + u'}';
}

QString zshCompletion(const Help &help, const QHash<QString, QString> &optionTexts)
{
    const auto describe = [&optionTexts](const Option &option) {
        return zshText(shortOptionText(option, optionTexts));
    };
    QString script = QStringLiteral("#compdef kolbrin-cli\n"
                                    "# zsh completion for kolbrin-cli, made from \"kolbrin-cli --help\" by the\n"
                                    "# build; do not edit.\n\n"
                                    "_kolbrin-cli() {\n"
                                    "  local curcontext=$curcontext state state_descr line\n"
                                    "  typeset -A opt_args\n"
                                    "  local -a commands\n"
                                    "  commands=(\n");
    for (const Command &command : help.commands)
        script += QStringLiteral("    %1\n").arg(shellQuote(command.name + u':' + command.summary));
    script += QStringLiteral("  )\n  _arguments -C \\\n");
    for (const Option &option : help.globalOptions)
        script += QStringLiteral("    %1 \\\n").arg(shellQuote(QStringLiteral("(- *)") + option.name + u'[' + describe(option) + u']'));
    script += QStringLiteral("    '1: :->command' \\\n"
                             "    '*:: :->arguments' && return\n\n"
                             "  case $state in\n"
                             "  command)\n"
                             "    _describe -t commands Befehl commands\n"
                             "    ;;\n"
                             "  arguments)\n"
                             "    curcontext=${curcontext%:*:*}:kolbrin-cli-$words[1]:\n"
                             "    case $words[1] in\n");
    for (const Command &command : help.commands) {
        QStringList argumentWords = {QStringLiteral("-S"), shellQuote(QStringLiteral("(- *)--help[Hilfe zum Befehl]"))};
        for (const Option &option : command.options) {
            QString optionWord = option.name + u'[' + describe(option) + u']';
            if (!option.value.isEmpty())
                optionWord += u':' + zshText(option.value) + u':' + zshAction(option.completed());
            argumentWords << shellQuote(optionWord);
        }
        for (qsizetype i = 0; i < command.positionals.size(); ++i) {
            const bool repeats = command.lastRepeats && i + 1 == command.positionals.size();
            argumentWords << shellQuote((repeats ? QStringLiteral("*") : QString::number(i + 1)) + u':'
                                + zshText(command.positionals.at(i)) + u':' + zshAction(command.positionals.at(i)));
        }
        script += QStringLiteral("    %1)\n      _arguments %2\n      ;;\n").arg(command.name, argumentWords.join(u' '));
    }
    script += QStringLiteral("    esac\n    ;;\n  esac\n}\n\n_kolbrin-cli \"$@\"\n");
    return script;
}

// Empty for nothing to offer: -x alone takes a value and offers no files.
QString fishArguments(const QString &value)
{
    const QStringList choices = completionOf(value).choices(QStringLiteral("(__kolbrin_cli_files .kwm)"),
                                                            QStringLiteral("(__kolbrin_cli_files .html .css)"));
    return choices.isEmpty() ? QString() : QStringLiteral("-a ") + shellQuote(choices.join(u' '));
}

QString fishOption(const Option &option)
{
    if (option.name.startsWith(QStringLiteral("--")))
        return QStringLiteral("-l ") + option.name.mid(2);
    if (option.name.size() == 2)
        return QStringLiteral("-s ") + option.name.mid(1);
    return QStringLiteral("-o ") + option.name.mid(1);
}

QString fishCompletion(const Help &help, const QHash<QString, QString> &optionTexts)
{
    QStringList names;
    for (const Command &command : help.commands)
        names << command.name;
    const QString none = QStringLiteral("'not __fish_seen_subcommand_from %1'").arg(names.join(u' '));
    const auto describe = [&optionTexts](const Option &option) {
        return shellQuote(shortOptionText(option, optionTexts));
    };

    QString script = QStringLiteral("# fish completion for kolbrin-cli, made from \"kolbrin-cli --help\" by the\n"
                                    "# build; do not edit.\n\n"
                                    "# The folders and the files with one of the given endings (any\n"
                                    "# case) that start with the word being completed.\n"
                                    "function __kolbrin_cli_files\n"
                                    "    set -l word (commandline -ct)\n"
                                    "    for file in $word*\n"
                                    "        if test -d $file\n"
                                    "            echo $file/\n"
                                    "        else if string match -qi -r -- '\\\\.('(string join '|' (string sub -s 2 -- $argv))')$' $file\n"
                                    "            echo $file\n"
                                    "        end\n"
                                    "    end\n"
                                    "end\n\n"
                                    "complete -c kolbrin-cli -f\n");
    for (const Command &command : help.commands)
        script += QStringLiteral("complete -c kolbrin-cli -n %1 -a %2 -d %3\n")
                      .arg(none, command.name, shellQuote(command.summary));
    for (const Option &option : help.globalOptions)
        script += QStringLiteral("complete -c kolbrin-cli -n %1 %2 -d %3\n").arg(none, fishOption(option), describe(option));
    for (const Command &command : help.commands) {
        const QString in = QStringLiteral("'__fish_seen_subcommand_from %1'").arg(command.name);
        script += QStringLiteral("complete -c kolbrin-cli -n %1 -l help -d 'Hilfe zum Befehl'\n").arg(in);
        for (const Option &option : command.options) {
            script += QStringLiteral("complete -c kolbrin-cli -n %1 %2").arg(in, fishOption(option));
            if (!option.value.isEmpty()) {
                script += QStringLiteral(" -x");
                if (const QString arguments = fishArguments(option.completed()); !arguments.isEmpty())
                    script += u' ' + arguments;
            }
            script += QStringLiteral(" -d ") + describe(option) + u'\n';
        }
        // Arguments: what the first one takes; fish has no place for the rest.
        if (!command.positionals.isEmpty())
            if (const QString arguments = fishArguments(command.positionals.first()); !arguments.isEmpty())
                script += QStringLiteral("complete -c kolbrin-cli -n %1 %2\n").arg(in, arguments);
    }
    return script;
}

void writeFile(const QString &fileName, const QString &text)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size() || !file.commit())
        fail(QStringLiteral("cannot write ") + fileName);
}

QString readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + fileName);
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The options that a command's own help lists below its summary, as
//   "  --width PX              Breite ..." or, several names sharing one
//   text, "  --arrow, --track," continued by "  --background FARBE  text",
//   or a long "  --gutter auto|stable|both-edges" with its text below.
// Each joins the command's options; its text fills a missing option text.
void addCommandFlags(Command &command, const QString &commandHelp, QHash<QString, QString> &optionTexts)
{
    static const QRegularExpression flagLine(
        QStringLiteral("^  ((?:--?[a-z0-9][a-z0-9-]*, )*--?[a-z0-9][a-z0-9-]*)(?: (\\S+))?  +(\\S.*)$"));
    static const QRegularExpression namesLine(QStringLiteral("^  ((?:--?[a-z0-9][a-z0-9-]*,\\s*)+)$"));
    // A flag whose value reaches past the text's column has its text on the
    // next line: the two read as one.
    static const QRegularExpression loneFlag(QStringLiteral("^  --?[a-z0-9][a-z0-9-]*(?: \\S+)?$"));
    static const QRegularExpression continued(QStringLiteral("^ {4,}(\\S.*)$"));
    QStringList lines = commandHelp.split(u'\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!loneFlag.match(lines.at(i)).hasMatch())
            continue;
        if (const QRegularExpressionMatch text = continued.match(lines.at(i + 1)); text.hasMatch()) {
            lines[i] += QStringLiteral("  ") + text.captured(1);
            lines.removeAt(i + 1);
        }
    }
    QStringList pending;
    for (const QString &line : lines) {
        if (const QRegularExpressionMatch names = namesLine.match(line); names.hasMatch()) {
            for (const QString &name : names.captured(1).split(u',', Qt::SkipEmptyParts))
                if (!name.trimmed().isEmpty())
                    pending << name.trimmed();
            continue;
        }
        const QRegularExpressionMatch match = flagLine.match(line);
        if (!match.hasMatch()) {
            pending.clear();
            continue;
        }
        QStringList names = pending;
        for (const QString &name : match.captured(1).split(u',', Qt::SkipEmptyParts))
            names << name.trimmed();
        pending.clear();
        for (const QString &name : names) {
            const Option option{name, match.captured(2)};
            bool known = false;
            for (Option &o : command.options) {
                // The synopsis names the value ("--format FORM"), the flag's
                // line may list its words: the words are what completes.
                if (o.name == option.name && isMetavariable(o.value) && option.value.contains(u'|')) {
                    o.words = option.value;
                    known = true;
                }
                known = known || (o.name == option.name && o.value == option.value);
            }
            if (!known)
                command.options << option;
            const QString key = name + u' ' + option.value;
            // The help's short lines read as sentences on the page.
            QString text = match.captured(3);
            text[0] = text.at(0).toUpper();
            if (!text.endsWith(u'.'))
                text += u'.';
            if (!optionTexts.contains(key) && !optionTexts.contains(name))
                optionTexts.insert(key, text);
        }
    }
}

QString runHelp(const QString &cli, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(cli, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("%1 %2 failed: %3")
                 .arg(cli, arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromUtf8(process.readAllStandardOutput());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 7)
        fail(QStringLiteral("usage: kolbrin-clidocs CLI TEMPLATE OPTIONS VERSION DATE OUTPUT-FOLDER"));
    const QString cli = arguments.at(1);

    Help help = parseHelp(runHelp(cli, {QStringLiteral("--help")}));
    QHash<QString, QString> optionTexts = readOptionTexts(arguments.at(3));
    for (Command &command : help.commands)
        addCommandFlags(command, runHelp(cli, {command.name, QStringLiteral("--help")}), optionTexts);
    for (QString &text : optionTexts)
        text.replace(QStringLiteral("@VERSION@"), arguments.at(4));
    const QDir out(arguments.at(6));
    writeFile(out.filePath(QStringLiteral("kolbrin-cli.1")),
              manPage(help, readFile(arguments.at(2)), optionTexts, arguments.at(4), arguments.at(5)));
    writeFile(out.filePath(QStringLiteral("kolbrin-cli.bash")), bashCompletion(help));
    writeFile(out.filePath(QStringLiteral("_kolbrin-cli")), zshCompletion(help, optionTexts));
    writeFile(out.filePath(QStringLiteral("kolbrin-cli.fish")), fishCompletion(help, optionTexts));
    return 0;
}
