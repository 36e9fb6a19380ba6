# Stand-in of the part's Y rotation (id 50).
        .include "sub25c_standin.inc"
        .text
        standin 50, 2, 1
