% BITMAP.PSC - prolog of the screen hardcopy (HCn.EPS), copied into every dump.
% boxes: x y width height grey -> fills the rectangle in that grey.
/boxes {
  gsave setgray
  4 -2 roll moveto
  1 index 0 rlineto 0 exch rlineto neg 0 rlineto closepath fill
  grestore
} bind def
% Bitmap: a fixed-pitch font whose characters advance 5 units at the size 10.01
% (Courier narrowed: 0.6 x 0.8325 x 10.01 = 5).
/Bitmap /Courier findfont
dup length dict begin
  { 1 index /FID ne { def } { pop pop } ifelse } forall
  /FontMatrix FontMatrix [0.8325 0 0 1 0 0] matrix concatmatrix def
  currentdict
end
definefont pop
