// The page's sound output (web_sound_output.cpp): each clip decoded by the browser into an AudioBuffer, each
// voice an AudioBufferSourceNode through its own GainNode. The game decides every start, stop, gain and
// pause; a voice whose clip is still being decoded starts once it is.
Module.psSound = {
  ctx: null,
  clips: [],
  voices: new Map(),
  running: false,

  open: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    try {
      this.ctx = new Context();
    } catch (e) {
      console.error('pathsprint: no audio context: ' + e);
      return false;
    }
    // The game starts paused; it resumes the context when it wants sound.
    this.ctx.suspend();
    return true;
  },

  decode: function (clip, name, bytes, seconds) {
    var self = this;
    var c = (this.clips[clip] = { buffer: null, seconds: seconds, waiting: [] });
    // The callback form: older WebKit's decodeAudioData returns no promise.
    this.ctx.decodeAudioData(bytes, function (buffer) {
      c.buffer = buffer;
      c.waiting.forEach(function (v) {
        if (!v.gone) self.play(v);
      });
      c.waiting = [];
    }, function (e) {
      console.error('pathsprint: sound ' + name + ' cannot be decoded: ' + (e && e.message ? e.message : e));
    });
  },

  play: function (v) {
    var self = this;
    var node = this.ctx.createBufferSource();
    node.buffer = v.clip.buffer;
    node.connect(v.gain);
    v.node = node;
    node.onended = function () {
      if (v.node !== node) return;
      v.node = null;
      if (!v.loop) self.drop(v);
    };
    // Wrapped and cut at the clip's true length, never at a decoder's padding after it.
    if (v.loop) {
      node.loop = true;
      node.loopEnd = v.clip.seconds;
      node.start();
    } else {
      node.start(0, 0, v.clip.seconds);
    }
  },

  // Silences a voice's source, if it has one, without its end dropping the voice.
  halt: function (v) {
    if (!v.node) return;
    v.node.onended = null;
    v.node.stop();
    v.node = null;
  },

  drop: function (v) {
    this.halt(v);
    v.gone = true;
    v.gain.disconnect();
    if (this.voices.get(v.id) === v) this.voices.delete(v.id);
  },

  start: function (id, clip, loop, gain) {
    var c = this.clips[clip];
    if (!c) return;
    var v = { id: id, clip: c, loop: loop, gain: this.ctx.createGain(), node: null, gone: false };
    v.gain.gain.value = gain;
    v.gain.connect(this.ctx.destination);
    this.voices.set(id, v);
    if (c.buffer) this.play(v);
    else c.waiting.push(v);
  },

  stop: function (id) {
    var v = this.voices.get(id);
    if (v) this.drop(v);
  },

  // The voice plays out by itself; its end frees it.
  letFinish: function (id) {
    this.voices.delete(id);
  },

  setGain: function (id, gain) {
    var v = this.voices.get(id);
    if (v) v.gain.gain.value = gain;
  },

  // Called as the game freezes, with the context about to be suspended: each voice that plays once starts
  // again from its beginning when the context runs again.
  rewindOnceOnly: function () {
    var self = this;
    this.voices.forEach(function (v) {
      if (v.loop || !v.node) return;
      self.halt(v);
      self.play(v);
    });
  },

  setPaused: function (paused) {
    this.running = !paused;
    if (paused) this.ctx.suspend();
    else this.ctx.resume();
  },

  // Browsers start an audio context only after a gesture: page.js calls this on every touch and key.
  onGesture: function () {
    if (this.ctx && this.running && this.ctx.state !== 'running') this.ctx.resume();
  },

  close: function () {
    this.voices.forEach(this.drop, this);
    this.ctx.close();
    this.ctx = null;
  },
};
