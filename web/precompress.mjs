// Writes beside each text, code and data file of a built page its brotli
// (quality 11) and gzip (level 9) copies, <file>.br and <file>.gz, as static
// hosts serve them when a browser accepts them (nginx's brotli_static and
// gzip_static, web/serve.mjs). A copy no smaller than its file is not kept.
//   node web/precompress.mjs <page folder>
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.css', '.txt',
                                     '.webmanifest']);

function* files(dir) {
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) yield* files(file);
    else if (compressible.has(path.extname(file))) yield file;
  }
}

export function precompress(dir) {
  for (const file of files(dir)) {
    const bytes = fs.readFileSync(file);
    const copies = {
      br: zlib.brotliCompressSync(bytes, {params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}),
      gz: zlib.gzipSync(bytes, {level: 9}),
    };
    for (const [ending, packed] of Object.entries(copies)) {
      if (packed.length < bytes.length) fs.writeFileSync(`${file}.${ending}`, packed);
      else fs.rmSync(`${file}.${ending}`, {force: true});
    }
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (!process.argv[2]) {
    console.error('Usage: node web/precompress.mjs <page folder>');
    process.exit(2);
  }
  precompress(process.argv[2]);
}
