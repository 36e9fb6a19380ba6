# Stand-in of the part-index look-up (id 34; answers r3 from its slot).
        .include "sub25c_standin.inc"
        .text
        logged  34, 2
