'use strict';
// Serves the built page on a free local port and counts what each load of it downloads.
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

function pageFolder() {
  const folder = process.env.SKYRAMP_WEB_PAGE || path.resolve(__dirname, '../../../build/web/page');
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    throw new Error(`no built page in ${folder}: run scripts/web first (or set SKYRAMP_WEB_PAGE)`);
  }
  return folder;
}

// Resolves to { url, served, close }; `served` lists the files sent since the last clear.
function servePage(folder = pageFolder()) {
  const served = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    served.push(path.relative(folder, file));
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        folder,
        served,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

module.exports = { servePage, pageFolder };
