// The browser's SDL 1.2 where it is missing or draws differently from the
// desktop library. Every surface is a canvas: copies stay on canvases
// (drawImage), and pixels are read back only when the game locks a surface.
// Linked with --js-library after emscripten's own SDL, so these replace its
// functions of the same name.
mergeInto(LibraryManager.library, {
  // Handles 0 read as null in C: the first rwops and the first sound would
  // be lost. Slot 0 of each table is taken once, before any real handle.
  $webReserveHandles__deps: ['$SDL'],
  $webReserveHandles: function() {
    if (SDL.rwops.length === 0) SDL.rwops.push({reserved: true});
    if (SDL.audios.length === 0) SDL.audios.push({reserved: true});
  },

  // The desktop blit: the destination rectangle's size is ignored, the
  // source rectangle is clipped to the source picture and the result to the
  // destination's clip rectangle, moving the source corner with the clipped
  // edges. The rectangle drawn is written back to dstrect. Nothing is read
  // back from the canvas.
  SDL_UpperBlit__deps: ['$SDL'],
  SDL_UpperBlit: function(src, srcrect, dst, dstrect) {
    var s = SDL.surfaces[src], d = SDL.surfaces[dst];
    if (!s || !d) return -1;
    var sx = 0, sy = 0, w = s.width, h = s.height, dx = 0, dy = 0;
    if (dstrect) {
      var dr = SDL.loadRect(dstrect);
      dx = dr.x;
      dy = dr.y;
    }
    if (srcrect) {
      var sr = SDL.loadRect(srcrect);
      sx = sr.x; sy = sr.y; w = sr.w; h = sr.h;
      if (sx < 0) { w += sx; dx -= sx; sx = 0; }
      if (sy < 0) { h += sy; dy -= sy; sy = 0; }
      if (w > s.width - sx) w = s.width - sx;
      if (h > s.height - sy) h = s.height - sy;
    }
    var clip = d.clipRect || {x: 0, y: 0, w: d.width, h: d.height};
    var cut = clip.x - dx;
    if (cut > 0) { w -= cut; dx += cut; sx += cut; }
    cut = dx + w - clip.x - clip.w;
    if (cut > 0) w -= cut;
    cut = clip.y - dy;
    if (cut > 0) { h -= cut; dy += cut; sy += cut; }
    cut = dy + h - clip.y - clip.h;
    if (cut > 0) h -= cut;
    if (w <= 0 || h <= 0) {
      w = h = 0;
    } else {
      var ctx = d.ctx;
      var old = ctx.globalAlpha;
      ctx.globalAlpha = s.alpha / 255;
      ctx.drawImage(s.canvas, sx, sy, w, h, dx, dy, w, h);
      ctx.globalAlpha = old;
    }
    if (dstrect) SDL.updateRect(dstrect, {x: dx, y: dy, w: w, h: h});
    return 0;
  },
  SDL_LowerBlit: 'SDL_UpperBlit',

  // The display's format is every surface's format here: a picture is
  // shared (one more reference), and only the screen itself is copied, for
  // the back buffers.
  SDL_DisplayFormat__deps: ['$SDL', 'SDL_ConvertSurface'],
  SDL_DisplayFormat__sig: 'ii',
  SDL_DisplayFormat: function(surf) {
    if (!surf) return 0;
    if (surf === SDL.screen) return _SDL_ConvertSurface(surf);
    var refcount = surf + {{{ C_STRUCTS.SDL_Surface.refcount }}};
    {{{ makeSetValue('refcount', '0', makeGetValue('refcount', '0', 'i32') + ' + 1', 'i32') }}};
    return surf;
  },
  SDL_DisplayFormatAlpha: 'SDL_DisplayFormat',

  // Pictures from memory, decoded to RGBA by stb_image in the module when
  // first drawn or read: the game loads every picture at its start, and a
  // player should not wait for the pictures of later scenes. A loaded
  // picture is a surface of its size holding a copy of its bytes; the first
  // use of its canvas (or a lock) decodes it, with its colour key. Pictures
  // not used yet are decoded ahead by a helper: a worker running the game's
  // own compiled code (the same decoder, so the same pixels) off the page's
  // thread, which the page starts after the first frame
  // (Module.startPictureHelper); each one it decoded is put in place after
  // a frame of the game, or when first used. Until then, or where no worker
  // can run it, they are decoded one at a time while the browser is idle.
  // The pixels go to the surface's own buffer and to its canvas; while
  // nothing else has drawn on the canvas (webSame) the two agree, and a lock
  // or a colour key reads the buffer, not the canvas.
  $webPictures__deps: ['$SDL', 'malloc', 'free'],
  $webPictures__postset: "Module['startPictureHelper'] = function(module) { webPictures.start(module); };" +
                         "Module['picturesDecodedAhead'] = function() { return webPictures.decoded; };",
  $webPictures: {
    waiting: [],
    helper: null,
    sent: [],  // {s, bytes} of each picture the helper has, in its order
    done: [],  // {s, bytes, image} of each one it decoded, to be put in place
    placing: false,  // one of them is to be put in place after this frame
    decoded: 0,  // pictures the helper decoded, for the page's checks
    // The surface's picture decoded and drawn, once.
    decode: function(s) {
      var bytes = s.webPicture;
      if (!bytes) return;
      for (var i = 0; i < webPictures.done.length; i++) {
        if (webPictures.done[i].s === s) return webPictures.place(webPictures.done.splice(i, 1)[0]);
      }
      webPictures.settle(s);
      var r = webPictures.rgba({malloc: _malloc, free: _free, load: Module['_stbi_load_from_memory'],
                                release: Module['_stbi_image_free'], heap: function() { return HEAPU8; }},
                               bytes);
      if (r) webPictures.finish(s, new ImageData(new Uint8ClampedArray(r.pixels), r.w, r.h));
    },
    // `bytes` decoded to RGBA by stb_image through `code` (the module's
    // allocator, decoder and memory, on the page or in the helper): {w, h,
    // pixels (an ArrayBuffer of its own)}, or null. The helper runs it too,
    // as text, so it refers to nothing but its arguments.
    rgba: function(code, bytes) {
      var mem = code.malloc(bytes.length), sizes = code.malloc(12);
      code.heap().set(bytes, mem);
      var data = code.load(mem, bytes.length, sizes, sizes + 4, sizes + 8, 4);
      var size = new Int32Array(code.heap().buffer, sizes, 2);
      var w = size[0], h = size[1];
      code.free(mem);
      code.free(sizes);
      if (!data) return null;
      var pixels = code.heap().slice(data, data + w * h * 4).buffer;
      code.release(data);
      return {w: w, h: h, pixels: pixels};
    },
    // The decoded `image` keyed and shown.
    finish: function(s, image) {
      var pixels = new Uint32Array(image.data.buffer);
      if (s.webKeyTopLeft) s.webKey = pixels[0];
      if (s.webKey !== undefined) webPictures.key(pixels, s.webKey);
      webPictures.show(s, image);
    },
    // The helper's code: it makes its own instance of the game's module
    // (every import a no-op but the two its allocator and copies may ask
    // for), runs its static set-up, then decodes each picture it is sent,
    // in order, with `rgba`, sending back the pixels or {failed}.
    helperCode: function(rgba) {
      var names, exports, memory, ready, code;
      onmessage = function(e) {
        var job = e.data;
        if (job.module) {
          names = job.names;
          var imports = {};
          WebAssembly.Module.imports(job.module).forEach(function(i) {
            var f = function() { return 0; };
            if (i.name === names.copy) {
              f = function(to, from, n) { new Uint8Array(memory.buffer).copyWithin(to, from, from + n); };
            } else if (i.name === names.grow) {
              f = function(size) {
                try {
                  memory.grow(Math.ceil(((size >>> 0) - memory.buffer.byteLength) / 65536));
                  return 1;
                } catch (x) {
                  return 0;
                }
              };
            }
            (imports[i.module] = imports[i.module] || {})[i.name] = f;
          });
          ready = WebAssembly.instantiate(job.module, imports).then(function(instance) {
            exports = instance.exports;
            memory = exports[names.memory];
            exports[names.ctors]();
            code = {malloc: exports[names.malloc], free: exports[names.free], load: exports[names.load],
                    release: exports[names.release],
                    heap: function() { return new Uint8Array(memory.buffer); }};
          });
          return;
        }
        ready.then(function() {
          var r = rgba(code, job.bytes);
          if (!r) throw new Error('not a picture');
          postMessage(r, [r.pixels]);
        }).catch(function(x) {
          postMessage({failed: String(x && x.message || x)});
        });
      };
    },
    // Starts the helper on the page's compiled `module` and hands it the
    // waiting pictures. Without workers, or where the module's parts cannot
    // be named, the idle decoding goes on.
    start: function(module) {
      if (webPictures.helper || typeof Worker !== 'function' || !Module['asm']) return;
      var asm = Module['asm'];
      var exported = function(name) {
        var f = Module[name];
        for (var k in asm) if (asm[k] === f) return k;
        // not called yet: its stand-in names it
        var m = /\["asm"\]\["(\w+)"\]/.exec(String(f));
        return m && asm[m[1]] ? m[1] : null;
      };
      // The module's big copies and its memory's growth, where it has them.
      var imported = function(f) {
        for (var k in asmLibraryArg) if (f && asmLibraryArg[k] === f) return k;
        return '';
      };
      var names = {ctors: exported('___wasm_call_ctors'), malloc: exported('_malloc'), free: exported('_free'),
                   load: exported('_stbi_load_from_memory'), release: exported('_stbi_image_free'),
                   memory: null};
      for (var k in asm) if (asm[k] === wasmMemory) names.memory = k;
      for (var n in names) if (!names[n]) return;
      names.copy = imported(typeof _emscripten_memcpy_big === 'function' && _emscripten_memcpy_big);
      names.grow = imported(typeof _emscripten_resize_heap === 'function' && _emscripten_resize_heap);
      try {
        var source = '(' + webPictures.helperCode + ')(' + webPictures.rgba + ')';
        var address = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
        var helper = new Worker(address);
        URL.revokeObjectURL(address);
        helper.postMessage({module: module, names: names});
      } catch (e) {
        return;
      }
      helper.onmessage = function(e) {
        var job = webPictures.sent.shift();
        // decoded already (drawn first) or freed: nothing to do
        if (!job || job.s.webPicture !== job.bytes) return;
        var r = e.data;
        if (r.failed || r.w !== job.s.width || r.h !== job.s.height) {
          webPictures.waiting.push(job.s);
          if (webPictures.waiting.length === 1) webPictures.later();
          return;
        }
        job.image = new ImageData(new Uint8ClampedArray(r.pixels), r.w, r.h);
        webPictures.done.push(job);
      };
      webPictures.helper = helper;
      var waiting = webPictures.waiting;
      webPictures.waiting = [];
      waiting.forEach(webPictures.send);
    },
    // A picture the helper decoded put in place.
    place: function(job) {
      if (job.s.webPicture !== job.bytes) return;
      webPictures.settle(job.s);
      webPictures.finish(job.s, job.image);
      webPictures.decoded++;
    },
    // After the game showed a frame, one decoded picture is put in place,
    // once the browser has drawn that frame: the work falls between frames.
    afterFrame: function() {
      if (!webPictures.done.length || webPictures.placing) return;
      webPictures.placing = true;
      setTimeout(function() {
        webPictures.placing = false;
        var job = webPictures.done.shift();
        if (job) webPictures.place(job);
      }, 0);
    },
    send: function(s) {
      webPictures.sent.push({s: s, bytes: s.webPicture});
      webPictures.helper.postMessage({bytes: s.webPicture});
    },
    // `image` as the surface's pixels, in its buffer and on its canvas.
    show: function(s, image) {
      HEAPU8.set(image.data, s.buffer);
      s.ctx.putImageData(image, 0, 0);
      s.image = image;
      s.webSame = true;
    },
    // The canvas a plain property again and the bytes dropped; any drawing
    // on the canvas (through its context) parts it from the buffer.
    settle: function(s) {
      s.webPicture = null;
      Object.defineProperty(s, 'canvas', {value: s.webCanvas, writable: true, enumerable: true});
      Object.defineProperty(s, 'ctx', {
        get: function() { s.webSame = false; return s.webCtx; }, enumerable: true});
    },
    // Waits for the first use of the canvas of surface `s` to decode `bytes`.
    defer: function(s, bytes) {
      s.webPicture = bytes;
      s.webCanvas = s.canvas;
      s.webCtx = s.ctx;
      var decoded = function(name) {
        return function() { webPictures.decode(s); return s[name]; };
      };
      Object.defineProperty(s, 'canvas', {get: decoded('canvas'), configurable: true, enumerable: true});
      Object.defineProperty(s, 'ctx', {get: decoded('ctx'), configurable: true, enumerable: true});
      if (webPictures.helper) return webPictures.send(s);
      webPictures.waiting.push(s);
      if (webPictures.waiting.length === 1) webPictures.later();
    },
    // One waiting picture decoded in each idle moment of the browser.
    later: function() {
      var next = function() {
        var s = webPictures.waiting.shift();
        if (s) webPictures.decode(s);
        if (webPictures.waiting.length) webPictures.later();
      };
      // Not before the next frame is drawn: the pictures loaded at the
      // start would otherwise be decoded ahead of the game's first frame.
      requestAnimationFrame(function() {
        if (typeof requestIdleCallback === 'function') requestIdleCallback(next, {timeout: 1000});
        else setTimeout(next, 50);
      });
    },
    // Pixels of the key's value (a 32-bit RGBA pixel) become transparent.
    key: function(pixels, key) {
      key = key >>> 0;
      for (var i = 0; i < pixels.length; i++) {
        if (pixels[i] === key) pixels[i] = 0;
      }
    },
  },

  IMG_Load_RW__deps: ['$SDL', '$webPictures', 'SDL_FreeRW', 'malloc', 'free'],
  IMG_Load_RW: function(rwopsID, freesrc) {
    var rw = SDL.rwops[rwopsID];
    var bytes = rw && rw.bytes !== undefined ? HEAPU8.slice(rw.bytes, rw.bytes + rw.count) : null;
    var sizes = _malloc(12);
    var known = bytes && Module['_stbi_info_from_memory'](rw.bytes, rw.count, sizes, sizes + 4, sizes + 8);
    var w = HEAP32[sizes >> 2], h = HEAP32[(sizes + 4) >> 2];
    _free(sizes);
    if (rw && freesrc) _SDL_FreeRW(rwopsID);
    if (!known) return 0;
    var surf = SDL.makeSurface(w, h, 0, false, 'picture');
    if (w > 0 && h > 0) webPictures.defer(SDL.surfaces[surf], bytes);
    return surf;
  },

  // The frame is on the page's canvas already (every surface is a canvas);
  // what waits for a frame to end follows it.
  SDL_Flip__deps: ['$webPictures'],
  SDL_Flip: function(surf) {
    webPictures.afterFrame();
    return 0;
  },

  // A picture not decoded yet takes its top-left pixel as its colour key
  // when it is (1), without being decoded now; else 0, and the game reads
  // the pixel itself.
  web_key_top_left__deps: ['$SDL'],
  web_key_top_left__sig: 'ii',
  web_key_top_left: function(surf) {
    var s = SDL.surfaces[surf];
    if (!s || !s.webPicture) return 0;
    s.webKeyTopLeft = true;
    return 1;
  },

  // The colour key becomes per-pixel alpha, once, when it is set (or when
  // the picture is decoded).
  SDL_SetColorKey__deps: ['$SDL', '$webPictures'],
  SDL_SetColorKey: function(surf, flag, key) {
    var s = SDL.surfaces[surf];
    if (!s || !(flag & 0x20000 /* SDL_SRCCOLORKEY here */)) return 0;
    if (s.width === 0 || s.height === 0) return 0;
    if (s.webPicture) {
      s.webKey = key;
      return 0;
    }
    var image = s.webSame && !s.locked ? s.image : s.ctx.getImageData(0, 0, s.width, s.height);
    webPictures.key(new Uint32Array(image.data.buffer), key);
    if (s.webSame !== undefined) webPictures.show(s, image);
    else s.ctx.putImageData(image, 0, 0);
    return 0;
  },

  // emscripten's own lock and unlock, which the ones below call.
  $webLockSurface__deps: ['$SDL', 'malloc'],
  $webLockSurface: LibraryManager.library.SDL_LockSurface,
  $webUnlockSurface__deps: ['$SDL'],
  $webUnlockSurface: LibraryManager.library.SDL_UnlockSurface,
  // A picture whose buffer holds its canvas's pixels is locked without
  // reading the canvas back; unlocked, the two agree again.
  SDL_LockSurface__deps: ['$SDL', '$webPictures', '$webLockSurface'],
  SDL_LockSurface: function(surf) {
    var s = SDL.surfaces[surf];
    if (s && s.webPicture) webPictures.decode(s);
    if (s && s.webSame && !s.locked) {
      s.locked = 1;
      return 0;
    }
    return webLockSurface(surf);
  },
  SDL_UnlockSurface__deps: ['$SDL', '$webUnlockSurface'],
  SDL_UnlockSurface: function(surf) {
    var s = SDL.surfaces[surf];
    webUnlockSurface(surf);
    if (s && s.webSame !== undefined && !s.locked) s.webSame = true;
  },

  // A freed picture is not decoded any more.
  SDL_FreeSurface__deps: ['$SDL', '$webPictures'],
  SDL_FreeSurface: function(surf) {
    var s = surf && SDL.surfaces[surf];
    if (s && s.webPicture) {
      var refcount = HEAP32[(surf + {{{ C_STRUCTS.SDL_Surface.refcount }}}) >> 2];
      if (refcount <= 1) {
        webPictures.settle(s);
        var at = webPictures.waiting.indexOf(s);
        if (at >= 0) webPictures.waiting.splice(at, 1);
      }
    }
    if (surf) SDL.freeSurface(surf);
  },

  // emscripten's SDL listens for the page's unload, to tell the game to
  // quit. A page with an unload handler is kept out of the browser's
  // back/forward cache, and the handler is deprecated; the game needs no
  // quit there, as each save is stored at once (and on pagehide, pre.js).
  $webInit__deps: ['$SDL', '$zeroMemory', 'malloc'],
  $webInit: LibraryManager.library.SDL_Init,
  SDL_Init__deps: ['$webInit'],
  SDL_Init: function(flags) {
    var add = window.addEventListener;
    window.addEventListener = function(type) {
      if (type !== 'unload') add.apply(this, arguments);
    };
    try {
      return webInit(flags);
    } finally {
      window.addEventListener = add;
    }
  },

  // Stretches with crisp pixels, as the desktop library does.
  SDL_SoftStretch__deps: ['$SDL'],
  SDL_SoftStretch: function(src, srcrect, dst, dstrect) {
    var s = SDL.surfaces[src], d = SDL.surfaces[dst];
    if (!s || !d) return -1;
    var sr = srcrect ? SDL.loadRect(srcrect) : {x: 0, y: 0, w: s.width, h: s.height};
    var dr = dstrect ? SDL.loadRect(dstrect) : {x: 0, y: 0, w: d.width, h: d.height};
    if (sr.w <= 0 || sr.h <= 0 || dr.w <= 0 || dr.h <= 0) return 0;
    var ctx = d.ctx;
    var smooth = ctx.imageSmoothingEnabled;
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(s.canvas, sr.x, sr.y, sr.w, sr.h, dr.x, dr.y, dr.w, dr.h);
    ctx.imageSmoothingEnabled = smooth;
    return 0;
  },

  zoomSurface__deps: ['$SDL'],
  zoomSurface: function(src, zx, zy, smooth) {
    var s = SDL.surfaces[src];
    if (!s) return 0;
    var w = Math.max(1, Math.round(s.width * Math.abs(zx)));
    var h = Math.max(1, Math.round(s.height * Math.abs(zy)));
    var ret = SDL.makeSurface(w, h, 0, false, 'zoomSurface');
    var ctx = SDL.surfaces[ret].ctx;
    ctx.imageSmoothingEnabled = !!smooth;
    ctx.drawImage(s.canvas, 0, 0, w, h);
    return ret;
  },

  // The whole structure is zeroed, so vfmt reads as null.
  SDL_GetVideoInfo__deps: ['$zeroMemory'],
  SDL_GetVideoInfo: function() {
    var size = {{{ C_STRUCTS.SDL_VideoInfo.__size__ }}};
    var ret = _malloc(size);
    zeroMemory(ret, size);
    {{{ makeSetValue('ret', C_STRUCTS.SDL_VideoInfo.current_w, 'Module["canvas"].width', 'i32') }}};
    {{{ makeSetValue('ret', C_STRUCTS.SDL_VideoInfo.current_h, 'Module["canvas"].height', 'i32') }}};
    return ret;
  },

  // A shown page is the game's window in use (the browser gives it the keys
  // whenever the player types into it); a hidden one is minimized.
  SDL_GetAppState: function() {
    return document.hidden ? 0 : 0x01 | 0x02 | 0x04;
  },

  SDL_WM_IconifyWindow: function() { return 0; },

  // Gamepads actually connected (the browser lists empty slots as null).
  SDL_NumJoysticks: function() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var count = 0;
    for (var i = 0; i < pads.length; i++) if (pads[i]) count++;
    return count;
  },

  SDL_RWFromConstMem__deps: ['$SDL', '$webReserveHandles'],
  SDL_RWFromConstMem: function(mem, size) {
    webReserveHandles();
    var id = SDL.rwops.length;
    SDL.rwops.push({bytes: mem, count: size});
    return id;
  },
  SDL_RWFromMem: 'SDL_RWFromConstMem',

  // The mixer, with the handle tables reserved. A browser lets a page play
  // sound only after the player's first key press or tap, so no audio
  // context is made before it: an offline context (which never plays)
  // decodes the effects, and an effect played before then is over at once,
  // unheard. The page calls Module.startAudio() on that first key or tap;
  // the real context is made then and handed to the page (which loads the
  // music player and suspends the context while the page is hidden).
  Mix_OpenAudio__deps: ['$SDL', '$webReserveHandles'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    SDL.allocateChannels(32);
    SDL.mixerFrequency = frequency;
    SDL.mixerFormat = format;
    SDL.mixerNumChannels = channels;
    SDL.mixerChunkSize = chunksize;
    webReserveHandles();
    if (typeof AudioContext === 'undefined' || typeof OfflineAudioContext === 'undefined') return -1;
    if (!SDL.webMixerOpen) {
      SDL.webMixerOpen = true;
      SDL.webAudioHeard = false;
      SDL.audioContext = new OfflineAudioContext(2, 1, 48000);
      var play = SDL.playWebAudio;
      SDL.playWebAudio = function(audio) {
        if (SDL.webAudioHeard) return play(audio);
        audio.paused = true;
        setTimeout(function() { if (audio['onended']) audio['onended'](); }, 0);
      };
      Module['startAudio'] = function() {
        if (SDL.webAudioHeard) return;
        SDL.webAudioHeard = true;
        SDL.audioContext = new AudioContext();
        if (Module['onAudioContext']) Module['onAudioContext'](SDL.audioContext);
      };
    }
    if (Module['soundAllowed']) Module['startAudio']();
    return 0;
  },
  // Whether the mixer is open (1) or not (0), with its settings where asked.
  Mix_QuerySpec__deps: ['$SDL'],
  Mix_QuerySpec: function(frequency, format, channels) {
    if (!SDL.webMixerOpen) return 0;
    if (frequency) HEAP32[frequency >> 2] = SDL.mixerFrequency;
    if (format) HEAP16[format >> 1] = SDL.mixerFormat;
    if (channels) HEAP32[channels >> 2] = SDL.mixerNumChannels;
    return 1;
  },

  // Music: the browser cannot decode tracker modules, so the module's bytes
  // go to the page's module player (web/music.js); the handle is an index
  // into webTunes.
  $webTunes: [null],
  Mix_LoadMUSType_RW__deps: ['$SDL', '$webTunes', 'SDL_FreeRW'],
  Mix_LoadMUSType_RW: function(rwopsID, type, freesrc) {
    var rw = SDL.rwops[rwopsID];
    if (!rw || rw.bytes === undefined) return 0;
    var bytes = HEAPU8.slice(rw.bytes, rw.bytes + rw.count);
    if (freesrc) _SDL_FreeRW(rwopsID);
    webTunes.push(bytes);
    return webTunes.length - 1;
  },
  Mix_FreeMusic__deps: ['$webTunes'],
  Mix_FreeMusic: function(id) {
    if (id && webTunes[id]) {
      if (webTunes.playing === id && Module['music']) Module['music'].stop();
      if (webTunes.playing === id) webTunes.playing = 0;
      webTunes[id] = null;
    }
  },
  Mix_PlayMusic__deps: ['$webTunes'],
  Mix_PlayMusic: function(id, loops) {
    if (!id || !webTunes[id]) return -1;
    webTunes.playing = id;
    if (Module['music']) Module['music'].play(webTunes[id], loops);
    return 0;
  },
  Mix_HaltMusic__deps: ['$webTunes'],
  Mix_HaltMusic: function() {
    webTunes.playing = 0;
    if (Module['music']) Module['music'].stop();
    return 0;
  },
  Mix_PlayingMusic__deps: ['$webTunes'],
  Mix_PlayingMusic: function() {
    return webTunes.playing ? 1 : 0;
  },
  $webMusicVolume: {value: 128},
  Mix_VolumeMusic__deps: ['$webMusicVolume'],
  Mix_VolumeMusic: function(volume) {
    var old = webMusicVolume.value;
    if (volume >= 0) {
      webMusicVolume.value = Math.min(volume, 128);
      if (Module['music']) Module['music'].volume(webMusicVolume.value / 128);
    }
    return old;
  },
});
