// The site's server: compression a browser asks for, validators and 304, and requests it must refuse
// without going down.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { gunzipSync, gzipSync } from 'node:zlib';
import { serve } from '../tools/serve.mjs';

const page = '<!doctype html><title>t</title>' + 'x'.repeat(4000);

function get(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', fail);
    req.end();
  });
}

// Sends the request line as it stands, unlike http.request, which would refuse to send a bad one.
function raw(port, line) {
  return new Promise((done, fail) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(`${line}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`));
    let text = '';
    socket.on('data', (d) => (text += d));
    socket.on('end', () => done(text));
    socket.on('error', fail);
  });
}

describe('the site server', () => {
  let dir;
  let server;
  let port;
  before(async () => {
    dir = mkdtempSync(join(tmpdir(), 'curbside-serve-'));
    writeFileSync(join(dir, 'index.html'), page);
    writeFileSync(join(dir, 'game.js'), 'console.log(1);'.repeat(300));
    // A stale precompressed copy (older than its file) must not be sent.
    writeFileSync(join(dir, 'game.js.gz'), gzipSync('stale'));
    utimesSync(join(dir, 'game.js.gz'), new Date(2000, 0, 1), new Date(2000, 0, 1));
    writeFileSync(join(dir, 'app.data'), gzipSync('the data'));
    writeFileSync(join(dir, 'app.data.gz'), gzipSync(gzipSync('the data')));
    server = await serve(dir);
    port = server.address().port;
  });
  after(() => {
    server.closeAllConnections();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  });

  test('sends gzip or brotli only to a browser that asks for it', async () => {
    const plain = await get(port, '/');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.toString(), page);
    const gz = await get(port, '/', { 'Accept-Encoding': 'gzip, deflate' });
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.equal(gunzipSync(gz.body).toString(), page);
    assert.ok(gz.body.length < page.length / 4);
    const br = await get(port, '/index.html', { 'Accept-Encoding': 'gzip, br' });
    assert.equal(br.headers['content-encoding'], 'br');
    const refused = await get(port, '/', { 'Accept-Encoding': 'br;q=0, gzip' });
    assert.equal(refused.headers['content-encoding'], 'gzip');
    assert.match(gz.headers.vary, /Accept-Encoding/);
  });

  test('sends the precompressed copy beside a file, unless it is older than the file', async () => {
    const data = await get(port, '/app.data', { 'Accept-Encoding': 'gzip' });
    assert.equal(gunzipSync(gunzipSync(data.body)).toString(), 'the data');
    const js = await get(port, '/game.js', { 'Accept-Encoding': 'gzip' });
    assert.equal(gunzipSync(js.body).toString(), 'console.log(1);'.repeat(300));
  });

  test('answers a repeated request with its ETag or date by 304 and no body', async () => {
    const first = await get(port, '/game.js');
    assert.ok(first.headers.etag);
    assert.ok(first.headers['last-modified']);
    const byTag = await get(port, '/game.js', { 'If-None-Match': first.headers.etag });
    assert.equal(byTag.status, 304);
    assert.equal(byTag.body.length, 0);
    const byDate = await get(port, '/game.js', { 'If-Modified-Since': first.headers['last-modified'] });
    assert.equal(byDate.status, 304);
    const other = await get(port, '/game.js', { 'If-None-Match': '"something-else"' });
    assert.equal(other.status, 200);
  });

  test('a malformed or outside address gets 400 or 403, and the server goes on', async () => {
    for (const [path, status] of [['/%E0%A4%A', 400], ['/%00index.html', 400], ['/../etc/passwd', 404],
      ['/..%2F..%2Fetc%2Fpasswd', 403], ['/missing.js', 404]]) {
      const text = await raw(port, `GET ${path} HTTP/1.1`);
      assert.match(text, new RegExp(`^HTTP/1.1 ${status} `), `${path}: ${text}`);
    }
    assert.match(await raw(port, 'GET /\u0001 HTTP/1.1'), /^HTTP\/1.1 400 /);
    assert.equal((await get(port, '/')).status, 200);
  });
});
