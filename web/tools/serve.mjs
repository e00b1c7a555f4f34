// Serves a built site on 127.0.0.1 and prints its address. Usage: node serve.mjs DIR [PORT]
// (PORT 0 or none: a free one). Import `serve` to run it inside a test.
//
// A browser that accepts brotli or gzip gets the file compressed: the precompressed copy the build wrote
// beside it (FILE.br, FILE.gz) when there is one, else compressed here once and kept. Every answer carries
// an ETag and Last-Modified, so a browser that asks again with them gets 304 and no body.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Already compressed: sent as they are.
const compressed = new Set(['.png']);

const encodings = [
  { name: 'br', suffix: '.br', make: (b) => brotliCompressSync(b, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9 } }) },
  { name: 'gzip', suffix: '.gz', make: (b) => gzipSync(b, { level: 9 }) },
];

// The encodings a request's Accept-Encoding allows (a q of 0 refuses one).
function accepted(header) {
  const allowed = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) allowed.add(name);
  }
  return allowed;
}

// The request's path below `root`, or a status when it has none: 400 for a malformed address, 403 for one
// that leaves the folder.
function fileOf(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return { status: 400 };
  }
  if (path.includes('\0')) return { status: 400 };
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  if (file !== root && !file.startsWith(root + sep)) return { status: 403 };
  return { file };
}

// One file as sent: its bytes, validators, and its compressed forms as they are asked for.
class Entry {
  constructor(file, body, info) {
    this.file = file;
    this.body = body;
    this.mtimeMs = info.mtimeMs;
    this.size = info.size;
    this.etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    this.lastModified = new Date(info.mtimeMs).toUTCString();
    this.forms = new Map();
  }

  async form(encoding) {
    if (!this.forms.has(encoding.name)) {
      let bytes;
      try {
        const [pre, info] = await Promise.all([readFile(this.file + encoding.suffix), stat(this.file + encoding.suffix)]);
        bytes = info.mtimeMs >= this.mtimeMs ? pre : null;
      } catch {
        bytes = null;
      }
      this.forms.set(encoding.name, bytes || encoding.make(this.body));
    }
    return this.forms.get(encoding.name);
  }
}

function fresh(req, entry) {
  const match = req.headers['if-none-match'];
  if (match) return match.split(',').some((t) => t.trim().replace(/^W\//, '') === entry.etag);
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(entry.mtimeMs / 1000) * 1000 <= since;
}

// The server's `requests` lists what it answered ({ path, status, bytes }), for tests.
export function serve(dir, port = 0) {
  const root = resolve(dir);
  const entries = new Map();
  const requests = [];

  async function entryOf(file) {
    const info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
    const known = entries.get(file);
    if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
    const entry = new Entry(file, await readFile(file), info);
    entries.set(file, entry);
    return entry;
  }

  async function answer(req, res) {
    const { file, status } = fileOf(root, req.url);
    if (!file) {
      res.writeHead(status, { 'Content-Type': 'text/plain' }).end(status === 400 ? 'bad request' : 'forbidden');
      return;
    }
    let entry;
    try {
      entry = await entryOf(file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: entry.etag,
      'Last-Modified': entry.lastModified,
      Vary: 'Accept-Encoding',
    };
    if (fresh(req, entry)) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = entry.body;
    const allowed = accepted(req.headers['accept-encoding']);
    const encoding = compressed.has(extname(file)) ? null : encodings.find((e) => allowed.has(e.name));
    if (encoding) {
      body = await entry.form(encoding);
      headers['Content-Encoding'] = encoding.name;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  }

  const server = createServer((req, res) => {
    res.on('finish', () => requests.push({ path: req.url, status: res.statusCode,
      bytes: Number(res.getHeader('Content-Length') || 0) }));
    answer(req, res).catch(() => {
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' });
      res.end();
    });
  });
  // A request the HTTP parser refuses gets 400 and its connection closes; the server goes on.
  server.on('clientError', (e, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  server.requests = requests;
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || 'build/web', Number(process.argv[3] || 0));
  console.log(`Serving ${process.argv[2] || 'build/web'} on http://127.0.0.1:${server.address().port}/`);
}
