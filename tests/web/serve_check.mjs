// The page server (web/serve.mjs) as a static host: each encoding a browser
// may ask for, what it sends for it, and the bytes arriving whole.
// Usage: node --test tests/web/serve_check.mjs  (TESS_WEB_MODULES: web/)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import zlib from 'node:zlib';

const modules = process.env.TESS_WEB_MODULES ||
  path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../web');
const {serve, chooseEncoding} = await import(path.join(modules, 'serve.mjs'));
const {precompress} = await import(path.join(modules, 'precompress.mjs'));

// The bytes as they came over the wire (fetch would undo the encoding).
const get = (base, name, encoding) => new Promise((resolve, reject) => {
  http.get(base + name, {headers: {'accept-encoding': encoding}}, (res) => {
    const parts = [];
    res.on('data', (c) => parts.push(c));
    res.on('end', () => resolve({res, body: Buffer.concat(parts)}));
  }).on('error', reject);
});

test('the encoding follows Accept-Encoding', () => {
  const cases = [
    ['gzip, deflate, br', 'br'],
    ['gzip, deflate', 'gzip'],
    ['br;q=0, gzip', 'gzip'],
    ['BR', 'br'],
    ['identity', null],
    ['', null],
    [undefined, null],
    ['*', 'br'],
    ['*;q=0', null],
    ['gzip;q=0, identity', null],
  ];
  for (const [accepted, wanted] of cases) assert.equal(chooseEncoding(accepted), wanted, String(accepted));
});

test('files go out compressed as asked, pictures as they are, and arrive whole', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-serve-'));
  t.after(() => fs.rmSync(dir, {recursive: true, force: true}));
  const data = Buffer.alloc(200000);
  for (let i = 0; i < data.length; i++) data[i] = (i * 7) % 251 < 200 ? 0 : i % 256;
  fs.writeFileSync(path.join(dir, 'game.data'), data);
  fs.writeFileSync(path.join(dir, 'icon.png'), data.subarray(0, 5000));
  for (const compress of [true, false]) {
    const server = await serve(dir, 0, {compress});
    t.after(() => server.close());
    const base = `http://127.0.0.1:${server.address().port}/`;
    for (const [name, encoding, sent, bytes] of [
      ['game.data', 'br, gzip', compress ? 'br' : undefined, data],
      ['game.data', 'gzip', compress ? 'gzip' : undefined, data],
      ['game.data', 'identity', undefined, data],
      ['icon.png', 'br, gzip', undefined, data.subarray(0, 5000)],
    ]) {
      const {res, body} = await get(base, name, encoding);
      const what = `${name} for "${encoding}"${compress ? '' : ' without compression'}`;
      assert.equal(res.statusCode, 200, what);
      assert.equal(res.headers['content-encoding'], sent, what);
      assert.equal(Number(res.headers['content-length']), body.length, what);
      const plain = sent === 'br' ? zlib.brotliDecompressSync(body) : sent === 'gzip' ? zlib.gunzipSync(body) : body;
      assert.ok(plain.equals(bytes), what + ': the bytes differ');
      if (sent) assert.ok(body.length < bytes.length / 2, what + ': hardly compressed');
    }
    const missing = await get(base, 'none.data', 'gzip');
    assert.equal(missing.res.statusCode, 404);
  }
});

test('the copies compressed at build time go out in place of the file, unless older', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-serve-'));
  t.after(() => fs.rmSync(dir, {recursive: true, force: true}));
  const text = Buffer.from('Tessarine '.repeat(20000) + Array.from({length: 3000}, (_, i) => i).join(' '));
  fs.mkdirSync(path.join(dir, 'player'));
  fs.writeFileSync(path.join(dir, 'player', 'game.js'), text);
  fs.writeFileSync(path.join(dir, 'icon.png'), text);
  fs.writeFileSync(path.join(dir, 'a.txt'), 'a');
  precompress(dir);
  assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(dir, 'player', 'game.js.br'))).equals(text));
  assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(dir, 'player', 'game.js.gz'))).equals(text));
  // Pictures are compressed already; a copy no smaller than its file is of no use.
  for (const none of ['icon.png.br', 'icon.png.gz', 'a.txt.br', 'a.txt.gz'])
    assert.ok(!fs.existsSync(path.join(dir, none)), none);

  const server = await serve(dir, 0);
  t.after(() => server.close());
  const base = `http://127.0.0.1:${server.address().port}/`;
  for (const [encoding, ending] of [['br', '.br'], ['gzip', '.gz']]) {
    const {res, body} = await get(base, 'player/game.js', encoding);
    assert.equal(res.headers['content-encoding'], encoding);
    assert.equal(res.headers['content-type'], 'text/javascript');
    assert.ok(body.equals(fs.readFileSync(path.join(dir, 'player', 'game.js' + ending))),
              encoding + ': not the ready copy');
  }
  // The file changed after its copies were made: the new bytes go out.
  const newer = Buffer.concat([text, Buffer.from(' and more')]);
  fs.writeFileSync(path.join(dir, 'player', 'game.js'), newer);
  const later = new Date(Date.now() + 10000);
  fs.utimesSync(path.join(dir, 'player', 'game.js'), later, later);
  const {res, body} = await get(base, 'player/game.js', 'br');
  assert.equal(res.headers['content-encoding'], 'br');
  assert.ok(zlib.brotliDecompressSync(body).equals(newer), 'the stale copy went out');
});
