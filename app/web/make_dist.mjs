// The deployable page: build/web/dist with every file but the page and its service worker named by its
// content's hash (served with a year's caching), and beside each text or binary file its gzip and brotli
// copies for a server to send as they are.
//   node make_dist.mjs SOURCE_WEB_DIR ICONS_DIR BUILD_DIR DIST_DIR
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import zlib from 'node:zlib';

const [source, icons_dir, build, dist] = process.argv.slice(2);
fs.rmSync(dist, {recursive: true, force: true});
fs.mkdirSync(path.join(dist, 'icons'), {recursive: true});

const names = {};  // name in the sources -> hashed name in dist
const sizes = {};
function put(name, bytes) {
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const ext = path.extname(name);
  const hashed = `${name.slice(0, -ext.length)}.${hash}${ext}`;
  fs.writeFileSync(path.join(dist, hashed), bytes);
  names[name] = hashed;
  sizes[name] = bytes.length;
}
// `@name@` in a template is the hashed name of that file.
const fill = (text) => text.replace(/@([\w/-]+\.[\w.]+)@/g, (all, name) => {
  if (!names[name]) throw new Error(`no file ${name} for ${all}`);
  return names[name];
});

for (const icon of ['192.png', '512.png', 'full-180.png', 'full-192.png', 'full-512.png'])
  put(`icons/${icon}`, fs.readFileSync(path.join(icons_dir, icon)));
for (const file of ['pathsprint.js', 'pathsprint.wasm', 'pathsprint.data']) put(file, fs.readFileSync(path.join(build, file)));
put('manifest.webmanifest', Buffer.from(fill(fs.readFileSync(path.join(source, 'manifest.webmanifest'), 'utf8'))));

const files = {};
for (const f of ['pathsprint.js', 'pathsprint.wasm', 'pathsprint.data']) files[f] = {url: names[f], bytes: sizes[f]};
const page = fill(fs.readFileSync(path.join(source, 'index.html'), 'utf8')).replace('/*@files@*/ null', JSON.stringify(files));
fs.writeFileSync(path.join(dist, 'index.html'), page);

const precache = ['./', ...Object.values(names)].sort();
const version = crypto.createHash('sha256').update(page).update(precache.join('\n')).digest('hex').slice(0, 12);
const worker = fs.readFileSync(path.join(source, 'sw.js'), 'utf8')
                   .replace('/*@version@*/', version)
                   .replace('/*@precache@*/ []', JSON.stringify(precache));
fs.writeFileSync(path.join(dist, 'sw.js'), worker);

// PNGs are compressed already.
for (const name of fs.readdirSync(dist)) {
  if (!/\.(html|js|wasm|data|webmanifest)$/.test(name)) continue;
  const bytes = fs.readFileSync(path.join(dist, name));
  fs.writeFileSync(path.join(dist, `${name}.gz`), zlib.gzipSync(bytes, {level: 9}));
  fs.writeFileSync(path.join(dist, `${name}.br`), zlib.brotliCompressSync(bytes, {
    params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  }));
}
