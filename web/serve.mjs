// Serves a folder (the built page) on 127.0.0.1 as a static web host would,
// and prints its address. Usage: node web/serve.mjs <folder> [port] [redirect]
// Port 0 (the default) takes a free one. Text, code and data go out
// compressed as ordinary hosts send them: brotli to a browser that accepts
// it, else gzip, else as they are; pictures (already compressed) as they are.
// Where the folder holds a file's compressed copy (<file>.br or <file>.gz, as
// web/precompress.mjs leaves them at build time) that copy goes out, as with
// nginx's brotli_static and gzip_static; else the file is compressed on the fly.
// Some hosts send a folder's page only under one of its two addresses and
// redirect the other to it: redirect "to-folder" answers .../index.html with a
// redirect to .../, and "to-index" answers .../ with a redirect to .../index.html.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.css': 'text/css',
  '.png': 'image/png', '.txt': 'text/plain', '.webmanifest': 'application/manifest+json',
};

const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.css', '.txt', '.webmanifest']);

// The encoding a request accepts, by its Accept-Encoding: 'br', 'gzip' or
// null (none, or only with q=0).
export function chooseEncoding(accepted) {
  const offered = new Map();
  for (const part of String(accepted || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    offered.set(name, q ? Number(q.slice(2)) : 1);
  }
  const wants = (name) => (offered.get(name) ?? offered.get('*') ?? 0) > 0;
  return wants('br') ? 'br' : wants('gzip') ? 'gzip' : null;
}

// Compressed at the levels hosts use on the fly (brotli 5, gzip 6), off the
// server's own thread (a caller's browser automation shares its loop), once
// per file version.
const packed = new Map();
const endings = {br: '.br', gzip: '.gz'};
function compressed(file, st, encoding) {
  const ready = file + endings[encoding];
  const copy = fs.promises.stat(ready).then((c) => c.isFile() && c.mtimeMs >= st.mtimeMs,
                                            () => false);
  return copy.then((fresh) => (fresh ? fs.promises.readFile(ready) : compressedNow(file, st, encoding)));
}
function compressedNow(file, st, encoding) {
  const key = `${encoding} ${file} ${st.size} ${st.mtimeMs}`;
  if (!packed.has(key)) {
    const work = fs.promises.readFile(file).then((bytes) => new Promise((resolve, reject) => {
      const done = (err, out) => (err ? reject(err) : resolve(out));
      if (encoding === 'br') {
        zlib.brotliCompress(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 5,
                                             [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}, done);
      } else {
        zlib.gzip(bytes, {level: 6}, done);
      }
    }));
    work.catch(() => packed.delete(key));
    packed.set(key, work);
  }
  return packed.get(key);
}

// `compress: false` sends every file as it is, as a host without compression;
// `redirect` names one of the redirects above.
export function serve(folder, port = 0, {compress = true, redirect = ''} = {}) {
  if (!['', 'to-folder', 'to-index'].includes(redirect)) throw new Error('no redirect named ' + redirect);
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const to = redirect === 'to-folder' && url.pathname.endsWith('/index.html') ? url.pathname.slice(0, -10)
      : redirect === 'to-index' && url.pathname.endsWith('/') ? url.pathname + 'index.html' : '';
    if (to) {
      res.writeHead(301, {'Location': to + url.search}).end();
      return;
    }
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('Not found');
        return;
      }
      const ext = path.extname(file);
      const headers = {
        'Content-Type': types[ext] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      const encoding = compress && compressible.has(ext) ?
        chooseEncoding(req.headers['accept-encoding']) : null;
      if (compressible.has(ext)) headers['Vary'] = 'Accept-Encoding';
      if (encoding) {
        compressed(file, st, encoding).then((body) => {
          res.writeHead(200, {...headers, 'Content-Encoding': encoding, 'Content-Length': body.length});
          res.end(req.method === 'HEAD' ? undefined : body);
        }, () => {
          res.writeHead(500, {'Content-Type': 'text/plain'}).end('Cannot read the file');
        });
        return;
      }
      res.writeHead(200, {...headers, 'Content-Length': st.size});
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('Usage: node web/serve.mjs <folder> [port] [to-folder|to-index]');
    process.exit(2);
  }
  const server = await serve(folder, Number(process.argv[3] || 0), {redirect: process.argv[4] || ''});
  console.log(`Tessarine is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
