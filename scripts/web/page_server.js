// serve.py on a folder, on a free port of this machine, for the scripts and tests that drive
// the page in Chromium; its log says what went over the wire (METHOD PATH STATUS BYTES).
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');

const serveScript = path.join(__dirname, 'serve.py');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function answers(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
    socket.on('error', () => resolve(false));
  });
}

class PageServer {
  constructor(dir, port) {
    this.dir = dir;
    this.port = port;
    this.lines = [];
  }

  static async onFreePort(dir) {
    const server = new PageServer(dir, await freePort());
    await server.start();
    return server;
  }

  get url() { return `http://127.0.0.1:${this.port}/`; }

  async start() {
    this.process = spawn('python3', [serveScript, this.dir, '--port', String(this.port)],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let rest = '';
    this.process.stdout.on('data', (chunk) => {
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      this.lines.push(...lines);
    });
    for (const end = Date.now() + 10000; !(await answers(this.port));) {
      if (Date.now() > end) throw new Error(`serve.py does not answer on port ${this.port}`);
      await sleep(100);
    }
  }

  async stop() {
    if (!this.process) return;
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    this.process.kill();
    await exited;
    this.process = null;
  }

  // The answers logged since line `from`: [{path, status, bytes}].
  answers(from = 0) {
    return this.lines.slice(from).map((line) => /^\S+ (\S+) (\d+) (\d+)$/.exec(line))
      .filter(Boolean)
      .map(([, where, status, bytes]) => ({ path: where, status: Number(status), bytes: Number(bytes) }));
  }

  clear() { this.lines = []; }
}

module.exports = { PageServer, freePort };
