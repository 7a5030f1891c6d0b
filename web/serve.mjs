// Serves a folder (the built page) on 127.0.0.1 as a static web host would,
// and prints its address. Usage: node web/serve.mjs <folder> [port] [redirect]
// Port 0 (the default) takes a free one. Some hosts send a folder's page
// only under one of its two addresses and redirect the other to it:
// redirect "to-folder" answers .../index.html with a redirect to .../, and
// "to-index" answers .../ with a redirect to .../index.html.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.css': 'text/css',
  '.png': 'image/png', '.txt': 'text/plain', '.webmanifest': 'application/manifest+json',
};

export function serve(folder, port = 0, redirect = '') {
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
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      fs.createReadStream(file).pipe(res);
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
  const server = await serve(folder, Number(process.argv[3] || 0), process.argv[4] || '');
  console.log(`Tessarine is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
