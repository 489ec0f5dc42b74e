// The test site: the player's page (dist) as it is, plus test.html, the same page with test_hooks.js before
// its loader, and the scenario scripts, on one origin so both pages share the saves.
//   node test_site.mjs DIST OUT SCRIPT...
import fs from 'node:fs';
import path from 'node:path';

const [dist, out, ...scripts] = process.argv.slice(2);
const here = path.dirname(new URL(import.meta.url).pathname);
fs.rmSync(out, {recursive: true, force: true});
fs.cpSync(dist, out, {recursive: true});
const page = fs.readFileSync(path.join(dist, 'index.html'), 'utf8');
const at = page.indexOf('<script>');
if (at < 0) throw new Error(`${dist}/index.html has no loader script`);
fs.writeFileSync(path.join(out, 'test.html'), `${page.slice(0, at)}<script src="test_hooks.js"></script>\n${page.slice(at)}`);
fs.copyFileSync(path.join(here, 'test_hooks.js'), path.join(out, 'test_hooks.js'));
fs.mkdirSync(path.join(out, 'scripts'));
for (const s of scripts) fs.copyFileSync(s, path.join(out, 'scripts', path.basename(s)));
