// The music: tracker modules played by libopenmpt in an audio worklet (the
// chiptune3 package), on the game's own audio context, looped as on the
// desktop. attach() connects the page's music object (see index.html) to it.
import {ChiptuneJsPlayer} from './player/chiptune3.js';

export function attach(music, context) {
  const player = new ChiptuneJsPlayer({context, repeatCount: -1});
  // The level after the player's gain, for the page's own checks.
  const meter = context.createAnalyser();
  meter.fftSize = 1024;
  player.gain.connect(meter);
  player.gain.connect(context.destination);
  player.onInitialized(() => music.ready(player, meter));
  player.onProgress((p) => { music.position = p.pos; });
  player.onError((e) => console.warn('Music: ' + (e && e.type)));
}
