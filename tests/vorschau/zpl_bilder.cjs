// Draws the labels of a ZPL stream with the npm package zpl-renderer-js, one
// PNG file a label: ZIEL-1.png, ZIEL-2.png, ...
//   node zpl_bilder.cjs PAKETORDNER STROM BREITE_MM HOEHE_MM PUNKTE_JE_MM ZIEL
// Prints the number of labels; a stream the renderer refuses ends with 1.
const fs = require("node:fs");
const [, , paket, strom, breite, hoehe, dpmm, ziel] = process.argv;
const { ready } = require(paket);
(async () => {
  const { api } = await ready;
  const bilder = await api.zplToBase64MultipleAsync(fs.readFileSync(strom, "latin1"), +breite, +hoehe, +dpmm);
  bilder.forEach((b, i) => fs.writeFileSync(`${ziel}-${i + 1}.png`, Buffer.from(b, "base64")));
  console.log(bilder.length);
})().catch((e) => {
  console.error(String(e));
  process.exit(1);
});
