// Finishes the site in DIR after the build copied it together: draws the app icons, writes the service
// worker's file list and version (a hash of every file it caches), then a gzip and a brotli copy beside
// each file that compresses (FILE.gz, FILE.br), for any static host that sends them as they stand.
// Usage: node stamp.mjs DIR
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants as zlib, deflateSync, gzipSync } from 'node:zlib';

const dir = process.argv[2];

// A parking bay seen from above: yellow lines on asphalt, a car parked inside.
function iconPixels(size) {
  const px = Buffer.alloc(size * size * 4);
  const u = (v) => v * size;
  const inRect = (x, y, l, t, r, b) => x >= u(l) && x < u(r) && y >= u(t) && y < u(b);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let c = [0x1d, 0x27, 0x33];
      const bay = inRect(x, y, 0.22, 0.16, 0.28, 0.84) || inRect(x, y, 0.72, 0.16, 0.78, 0.84) ||
        inRect(x, y, 0.22, 0.78, 0.78, 0.84);
      if (bay) c = [0xf2, 0xb6, 0x32];
      if (inRect(x, y, 0.36, 0.26, 0.64, 0.72)) c = [0xd9, 0x3b, 0x3b];
      if (inRect(x, y, 0.39, 0.34, 0.61, 0.44) || inRect(x, y, 0.39, 0.58, 0.61, 0.66)) c = [0x9c, 0xc8, 0xe8];
      const i = (y * size + x) * 4;
      px[i] = c[0]; px[i + 1] = c[1]; px[i + 2] = c[2]; px[i + 3] = 255;
    }
  }
  return px;
}

function crc32(buf) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < buf.length; n++) {
    c = (crc ^ buf[n]) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function png(size) {
  const raw = Buffer.alloc(size * (size * 4 + 1));
  const px = iconPixels(size);
  for (let y = 0; y < size; y++) px.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([len, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; header[9] = 6; header[10] = 0; header[11] = 0; header[12] = 0;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

for (const size of [192, 512]) writeFileSync(join(dir, `icon-${size}.png`), png(size));

const precompressed = /\.(gz|br)$/;
for (const f of readdirSync(dir).filter((name) => precompressed.test(name))) rmSync(join(dir, f));
const files = readdirSync(dir).filter((f) => f !== 'sw.js').sort();
const hash = createHash('sha256');
for (const f of files) hash.update(f).update(readFileSync(join(dir, f)));
const list = files;
const worker = readFileSync(join(dir, 'sw.js'), 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(list));
writeFileSync(join(dir, 'sw.js'), worker);

for (const f of readdirSync(dir).filter((name) => !name.endsWith('.png')).sort()) {
  const body = readFileSync(join(dir, f));
  writeFileSync(join(dir, f + '.gz'), gzipSync(body, { level: 9 }));
  writeFileSync(join(dir, f + '.br'), brotliCompressSync(body, { params: {
    [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length } }));
}
