// The game's code and data, fetched as the page opens. The data comes in packs
// (web/packs.txt), in the order a game first needs them: the game starts once
// the menu's pack is in, and the rest streams in behind it one pack at a time. A
// file the game reads before its pack has come waits for that pack, which is
// then fetched at once. Packs and code come gzipped, unpacked here, so a host
// that compresses nothing still sends them small.
"use strict";
(function () {
  const PACKS = [@NIBLO_PACKS@];
  const ROOT = "/game/";
  const unpacks = typeof DecompressionStream === "function";

  const packOf = new Map(); // a file's name, in lower case -> its pack's index
  PACKS.forEach((pack, index) => pack.files.forEach(file => packOf.set(file.toLowerCase(), index)));
  const loading = PACKS.map(() => null); // index -> the promise of its files in the file system
  const arrived = PACKS.map(() => false);
  let told = false;
  let fileSystemReady;
  const fileSystem = new Promise(resolve => { fileSystemReady = resolve; });

  function fetched(file) {
    return fetch(unpacks ? file + ".gz" : file).then(response => {
      if (!response.ok) throw new Error(file + ": " + response.status + " " + response.statusText);
      // A host that labels .gz files as gzip-encoded has the browser unpack them.
      const unpacked = /gzip/.test(response.headers.get("Content-Encoding") || "");
      return unpacks && !unpacked ? new Response(response.body.pipeThrough(new DecompressionStream("gzip"))) : response;
    });
  }

  // Said once, under the canvas: the first failure is the one that matters.
  function failed(what, error) {
    if (told) return;
    told = true;
    Module.niblo.report(location.protocol === "file:"
      ? "A page opened as a file may fetch nothing, so the game cannot load here. Serve its folder " +
        "(python3 -m http.server in it) and open http://127.0.0.1:8000/."
      : what + " could not be loaded: " + error.message);
  }

  function text(bytes, from, length) {
    let end = from;
    while (end < from + length && bytes[end] !== 0) end++;
    return new TextDecoder().decode(bytes.subarray(from, end));
  }

  // The regular files of a tar, as the build writes them: names under 100 bytes.
  function untar(bytes) {
    const files = [];
    for (let at = 0; at + 512 <= bytes.length;) {
      const name = text(bytes, at, 100);
      if (name === "") break;
      const size = parseInt(text(bytes, at + 124, 12), 8);
      const kind = String.fromCharCode(bytes[at + 156] || 48);
      if (!(size >= 0) || at + 512 + size > bytes.length) throw new Error("a pack is cut short");
      if (kind === "0") files.push({ name, bytes: bytes.subarray(at + 512, at + 512 + size) });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return files;
  }

  function store(files) {
    const FS = Module.FS;
    for (const file of files) {
      const path = ROOT + file.name;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, file.bytes);
    }
  }

  function load(index) {
    if (!loading[index]) {
      const name = "data-" + PACKS[index].name + ".tar";
      loading[index] = fetched(name)
        .then(response => response.arrayBuffer())
        .then(buffer => fileSystem.then(() => store(untar(new Uint8Array(buffer)))))
        .then(() => {
          arrived[index] = true;
          Module.niblo.audio.filesArrived();
        });
      loading[index].catch(error => failed("The game's data", error));
    }
    return loading[index];
  }

  // One pack at a time behind the first, so each takes the whole line. Then the
  // offline copy and the installed app, where the browser has service workers (a
  // file: page plays as it always did): its worker takes the site as the page has
  // just fetched it, not over the game's own downloads.
  async function streamTheRest() {
    for (let index = 1; index < PACKS.length; index++) await load(index).catch(() => {});
    if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
      navigator.serviceWorker.register("sw.js").catch(error => console.warn("niblo: no offline copy: " + error));
    }
  }

  const menu = load(0);
  const code = fetched("niblo.wasm");

  function packIndex(name) {
    const index = packOf.get((name.startsWith(ROOT) ? name.slice(ROOT.length) : name).toLowerCase());
    return index === undefined || arrived[index] ? null : index;
  }

  Object.assign(Module.niblo, {
    // The whole data's digest, for the game's recordings: named before it is all in.
    dataDigest: "@NIBLO_DATA_DIGEST@",
    // Whether a file the game did not find is in a pack still to come.
    fileComing(name) { return packIndex(name) !== null; },
    // Fetches the file's pack now if it is not on its way; 1 once it is in, 0 if
    // it never will be. The game then reads the file again.
    async waitForFile(name) {
      const index = packIndex(name);
      return index === null ? 0 : load(index).then(() => 1, () => 0);
    },
    packsArrived() { return arrived.filter(Boolean).length; },
    // Every pack, for what reads the whole data at once.
    allPacks() { return Promise.all(PACKS.map((pack, index) => load(index))); },
  });

  Module.preRun = [() => {
    fileSystemReady();
    Module.addRunDependency("niblo-data");
    menu.then(() => Module.removeRunDependency("niblo-data"));
  }];

  Module.instantiateWasm = (imports, receive) => {
    code
      .then(response => WebAssembly.instantiateStreaming(
        new Response(response.body, { headers: { "Content-Type": "application/wasm" } }), imports))
      .then(result => {
        receive(result.instance, result.module);
        menu.then(streamTheRest);
      })
      .catch(error => failed("The game", error));
    return {};
  };
})();
