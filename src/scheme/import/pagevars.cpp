/*
 * Replaces var() references in the cascade's winning values with custom property values.
 * withCustomProperties copies the slot table and runs a fresh Substitution over each set candidate
 * whose value holds a var() at any depth. Substitution walks the component tree and resolves each
 * var() through property(), which looks in the own table, then the inherited one, and substitutes
 * the value it finds. For each declaration, a count of var() calls and a running count of produced
 * components bound the work. Exceeding either bound, a cycle, or a var() that cannot be read makes
 * the whole declaration unresolvable.
 */
#include "pagevars.h"

#include <QSet>

#include <optional>

namespace PageImportPrivate {

namespace {

// Beyond these a value counts as invalid, so that properties naming each
// other many times over cannot make the reading take exponential time.
constexpr int maxSubstitutions = 4096;

bool isVar(const CssComponent &c)
{
    // Function names compare case-insensitively, so VAR(--a) counts too.
    return c.isFunction() && c.token.text.compare(u"var", Qt::CaseInsensitive) == 0;
}

// Looks into nested blocks and function arguments as well, so a var() inside calc() still triggers
// substitution.
bool holdsVar(const CssComponents &value)
{
    for (const CssComponent &c : value)
        if (isVar(c) || holdsVar(c.children))
            return true;
    return false;
}

class Substitution
{
public:
    Substitution(const CustomProperties &own, const CustomProperties *inherited) : m_own(own), m_inherited(inherited)
    {
    }

    // The value with its var()s replaced; nothing where one is invalid.
    std::optional<CssComponents> substitute(const CssComponents &value)
    {
        CssComponents out;
        for (const CssComponent &c : value) {
            if (isVar(c)) {
                std::optional<CssComponents> replaced = var(c.children);
                if (!replaced)
                    return std::nullopt;
                // The replacement's components go into the output flat: the var() itself leaves no
                // wrapper, and each component counts toward the size cap.
                m_size += replaced->size();
                for (CssComponent &part : *replaced)
                    out.push_back(std::move(part));
            } else if (c.children.empty()) {
                ++m_size;
                out.push_back(c);
            } else {
                // Blocks and functions other than var() are rebuilt with their substituted
                // children, so the nesting keeps its shape.
                std::optional<CssComponents> children = substitute(c.children);
                if (!children)
                    return std::nullopt;
                CssComponent copy;
                copy.token = c.token;
                copy.children = std::move(*children);
                ++m_size;
                out.push_back(std::move(copy));
            }
            // The cap counts every component produced in this Substitution, nested calls included.
            // A chain of properties that doubles its value at each step therefore fails here
            // instead of growing without bound.
            if (m_size > std::size_t(maxCssComponents) * 4)
                return std::nullopt;
        }
        return out;
    }

private:
    // var(--name) or var(--name, fallback).
    std::optional<CssComponents> var(const CssComponents &arguments)
    {
        // m_count lives for the whole Substitution of one declaration, so at most 4096 var() calls
        // are resolved for it, however they nest.
        if (++m_count > maxSubstitutions)
            return std::nullopt;
        std::size_t i = 0;
        while (i < arguments.size() && arguments[i].is(CssToken::Whitespace))
            ++i;
        // The first argument that is not whitespace must be an identifier starting with two
        // hyphens, so var(), var(a) and var(1px) are invalid.
        if (i == arguments.size() || !arguments[i].is(CssToken::Ident) || !arguments[i].token.text.startsWith(u"--"))
            return std::nullopt;
        const QString name = arguments[i].token.text;
        ++i;
        while (i < arguments.size() && arguments[i].is(CssToken::Whitespace))
            ++i;
        std::optional<CssComponents> fallback;
        if (i < arguments.size()) {
            // Only a comma may follow the name, so var(--a --b) is invalid. Everything after the
            // comma, trimmed, is the fallback; var(--x,) has an empty fallback, which substitutes
            // to nothing and stays valid.
            if (!arguments[i].is(CssToken::Comma))
                return std::nullopt;
            CssComponents rest(arguments.begin() + qsizetype(i) + 1, arguments.end());
            trimmed(rest);
            fallback = std::move(rest);
        }
        // The fallback is used only where the property gives nothing: undefined, part of a cycle,
        // or itself invalid.
        if (std::optional<CssComponents> defined = property(name))
            return defined;
        if (fallback)
            return substitute(*fallback);
        return std::nullopt;
    }

    // The custom property's value, its own var()s replaced; nothing where
    // it is not defined or invalid.
    std::optional<CssComponents> property(const QString &name)
    {
        const Candidate *found = nullptr;
        // A set own entry hides the inherited entry of the same name; an unset own entry lets the
        // inherited one through.
        if (const auto it = m_own.constFind(name); it != m_own.cend() && it->set)
            found = &*it;
        else if (m_inherited)
            if (const auto up = m_inherited->constFind(name); up != m_inherited->cend() && up->set)
                found = &*up;
        // m_resolving holds the names being resolved further up. With --a: var(--b) and --b:
        // var(--a), resolving --a enters --b, whose var(--a) finds --a in the set and fails.
        if (!found || m_resolving.contains(name))
            return std::nullopt; // undefined, or a cycle
        m_resolving.insert(name);
        std::optional<CssComponents> value = substitute(found->value());
        // Removing the name afterwards lets the same property be used again side by side, as in
        // var(--a) var(--a).
        m_resolving.remove(name);
        if (value)
            trimmed(*value);
        return value;
    }

    // Drops whitespace tokens from both ends only; whitespace inside the value stays.
    static void trimmed(CssComponents &value)
    {
        while (!value.empty() && value.back().is(CssToken::Whitespace))
            value.pop_back();
        std::size_t lead = 0;
        while (lead < value.size() && value[lead].is(CssToken::Whitespace))
            ++lead;
        value.erase(value.begin(), value.begin() + qsizetype(lead));
    }

    const CustomProperties &m_own;
    const CustomProperties *m_inherited;
    QSet<QString> m_resolving;
    int m_count = 0;
    std::size_t m_size = 0;
};

} // namespace

Slots withCustomProperties(const Slots &table, const CustomProperties &own, const CustomProperties *inherited)
{
    // Works on a copy, so the caller's table is left as it was.
    Slots resolved = table;
    for (Candidate &candidate : resolved) {
        if (!candidate.set || !holdsVar(candidate.value()))
            continue;
        Substitution substitution(own, inherited);
        // The value as written is kept in written before shared is replaced, so the report can
        // show it. On failure, shared also stays as written and unresolvable is set.
        candidate.written = candidate.shared;
        if (std::optional<CssComponents> value = substitution.substitute(candidate.value()))
            candidate.shared = std::make_shared<const CssComponents>(std::move(*value));
        else
            candidate.unresolvable = true;
    }
    return resolved;
}

} // namespace PageImportPrivate
