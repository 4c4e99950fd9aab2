// The exported forms through their authors' own tools, many jobs in one start
// of node. The one argument names a JSON file with a list of jobs; standard
// output gets one JSON object, each job's name mapped to its result:
//   {"kind": "scss", "name", "scss", "css"}: sass compiles the SCSS file;
//     the compiled rules and those of the CSS file, both flattened (below),
//     are compared: {"equal", "difference", "compiled"}.
//   {"kind": "tokens", "name", "tokens", "out"}: Style Dictionary builds
//     css/variables from the tokens into the folder out:
//     {"variables": {"--name": "value", ...}, "css"}.
//   {"kind": "tailwind", "name", "input", "out", "minify"}: the Tailwind CLI
//     builds the input (which names its own content with @source) into the
//     file out, with --minify when minify is true (flat rules, through
//     Lightning CSS), the packages linked into the input's folder:
//     {"rules": [flattened], "css"}.
//   {"kind": "flatten", "name", "css"}: the CSS file's rules, flattened:
//     {"rules"}.
// A job that fails has {"error"} instead.
//
// Flattening: nested rules are resolved as Sass resolves them (& replaced by
// the parent, or the parent and a space put before), declarations are
// gathered under the conditions of the at-rules around them and the selector list,
// and runs of the same conditions and list are joined. What is left out is
// only formatting: comments, whitespace, the quotes of strings (none around
// a word in an attribute selector, as sass writes it) and the case of hex
// colours.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, symlinkSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import postcss from 'postcss';
import * as sass from 'sass';
import StyleDictionary from 'style-dictionary';

function spaced(text) {
    return text.replace(/\s+/g, ' ').replace(/\( /g, '(').replace(/ \)/g, ')').trim();
}

function valueOf(text) {
    return spaced(text)
        .replace(/\s*,\s*/g, ', ')
        .replace(/'/g, '"')
        .replace(/#[0-9a-fA-F]{3,8}\b/g, (hex) => hex.toLowerCase());
}

// The selectors of a list, split at the commas outside brackets and strings.
function selectorsOf(list) {
    const parts = [];
    let depth = 0, quote = null, start = 0;
    for (let i = 0; i < list.length; ++i) {
        const c = list[i];
        if (quote) {
            if (c === '\\') ++i;
            else if (c === quote) quote = null;
        } else if (c === '"' || c === "'") quote = c;
        else if (c === '(' || c === '[') ++depth;
        else if (c === ')' || c === ']') --depth;
        else if (c === ',' && depth === 0) {
            parts.push(list.slice(start, i));
            start = i + 1;
        }
    }
    parts.push(list.slice(start));
    return parts.map((part) =>
        spaced(part)
            .replace(/\s*([>+~])\s*(?![^[]*\])/g, ' $1 ')
            .replace(/'/g, '"')
            .replace(/\s*=\s*"(-?[A-Za-z_][\w-]*)"\s*\]/g, '=$1]'));
}

// The at-rules around a declaration as the conditions they set, each once
// and sorted: nested conditions all hold together, so @media (a) { @media
// (b) } is @media (a) and (b), as sass writes it, and sass repeats (a) in
// the inner query when an @supports stands between them. A query list, or
// one with not or only, stays whole.
function conditionsOf(context) {
    const conditions = new Set();
    for (const head of context) {
        const query = head.startsWith('@media ') ? head.slice(7) : null;
        if (query === null || query.includes(',') || /\b(not|only)\b/.test(query))
            conditions.add(head);
        else
            query.split(' and ').forEach((feature) => conditions.add('@media ' + feature));
    }
    return [...conditions].sort().join(' | ');
}

function nestedIn(parents, children) {
    if (!parents)
        return children;
    const out = [];
    for (const parent of parents)
        for (const child of children)
            out.push(child.includes('&') ? child.replaceAll('&', parent) : parent + ' ' + child);
    return out;
}

function flatten(css, from) {
    const root = postcss.parse(css, { from });
    const entries = [];
    const add = (context, selectors, line) => {
        const where = conditionsOf(context);
        const list = selectors ? selectors.join(', ') : '';
        const last = entries[entries.length - 1];
        if (last && last.where === where && last.selectors === list)
            last.lines.push(line);
        else
            entries.push({ where, selectors: list, lines: [line] });
    };
    const visit = (node, context, selectors) => {
        for (const child of node.nodes || []) {
            if (child.type === 'decl')
                add(context, selectors, child.prop + ': ' + valueOf(child.value) + (child.important ? ' !important' : ''));
            else if (child.type === 'rule')
                visit(child, context, nestedIn(selectors, selectorsOf(child.selector)));
            else if (child.type === 'atrule') {
                const head = ('@' + child.name + ' ' + valueOf(child.params)).trim();
                if (child.nodes)
                    visit(child, [...context, head], selectors);
                else
                    add(context, selectors, head);
            }
        }
    };
    visit(root, [], null);
    return entries.map((entry) =>
        (entry.where ? entry.where + ' | ' : '') + (entry.selectors || '(no selector)') + ' { ' + entry.lines.join('; ') + ' }');
}

function firstDifference(expected, got) {
    const n = Math.max(expected.length, got.length);
    for (let i = 0; i < n; ++i)
        if (expected[i] !== got[i])
            return `entry ${i + 1}:\n  css form: ${expected[i] ?? '(none)'}\n  compiled: ${got[i] ?? '(none)'}`;
    return '';
}

function scss(job) {
    const compiled = sass.compile(job.scss, { style: 'expanded' }).css;
    const expected = flatten(readFileSync(job.css, 'utf8'), job.css);
    const got = flatten(compiled, job.scss);
    const difference = firstDifference(expected, got);
    return { equal: !difference, difference, compiled };
}

async function tokens(job) {
    const dictionary = new StyleDictionary({
        source: [job.tokens],
        log: { verbosity: 'silent', warnings: 'disabled' },
        platforms: {
            css: {
                transformGroup: 'css',
                buildPath: job.out + '/',
                files: [{ destination: 'variables.css', format: 'css/variables' }],
            },
        },
    });
    await dictionary.buildAllPlatforms();
    const css = readFileSync(job.out + '/variables.css', 'utf8');
    const variables = {};
    postcss.parse(css).walkDecls((decl) => {
        if (decl.prop.startsWith('--'))
            variables[decl.prop] = valueOf(decl.value);
    });
    return { variables, css };
}

function tailwind(job) {
    // @import "tailwindcss" resolves from the input's folder, as in an
    // author's project with the packages beside it.
    const modules = join(dirname(job.input), 'node_modules');
    if (!existsSync(modules))
        symlinkSync(fileURLToPath(new URL('node_modules', import.meta.url)), modules);
    const cli = fileURLToPath(new URL('node_modules/@tailwindcss/cli/dist/index.mjs', import.meta.url));
    const minify = job.minify ? ['--minify'] : [];
    execFileSync(process.execPath, [cli, '--input', job.input, '--output', job.out, ...minify], {
        stdio: ['ignore', 'ignore', 'pipe'],
        timeout: 60000,
    });
    const css = readFileSync(job.out, 'utf8');
    return { rules: flatten(css, job.out), css };
}

const results = {};
for (const job of JSON.parse(readFileSync(process.argv[2], 'utf8'))) {
    try {
        if (job.kind === 'scss')
            results[job.name] = scss(job);
        else if (job.kind === 'tokens') {
            mkdirSync(job.out, { recursive: true });
            results[job.name] = await tokens(job);
        } else if (job.kind === 'tailwind')
            results[job.name] = tailwind(job);
        else if (job.kind === 'flatten')
            results[job.name] = { rules: flatten(readFileSync(job.css, 'utf8'), job.css) };
        else
            results[job.name] = { error: 'no such kind: ' + job.kind };
    } catch (error) {
        results[job.name] = { error: String(error.stderr || '') + String(error.message || error) };
    }
}
process.stdout.write(JSON.stringify(results) + '\n');
