# Guest code of the stage-core tests of the fog range, the spline orientation
# and the segment emitter's update: functions written from their steps at their guest addresses,
# and stand-ins of their callees that log how they were called.
korv_guest_code(TARGET game_test_support NAME sub36c_fog_range SOURCES sub36c_fog_range.s BASE 0x801C4FAC
  LDFLAGS --defsym=TUL_CObjGetEyeVector=0x8036885C --defsym=TUL_CObjGetEyePosition=0x80368784
          --defsym=PSVECAdd=0x80342D54)
korv_guest_code(TARGET game_test_support NAME sub36c_fog_callees SOURCES sub36c_fog_callees.s BASE 0x80368784)
korv_guest_code(TARGET game_test_support NAME sub36c_vec_add SOURCES sub36c_vec_add.s BASE 0x80342D54)
korv_guest_code(TARGET game_test_support NAME sub36c_spline SOURCES sub36c_spline.s BASE 0x801C4B50
  LDFLAGS --defsym=splGetSplinePoint=0x80378A94 --defsym=lbShadow_8000E9F0=0x8000E9F0
          --defsym=lbVector_Normalize=0x8000D2EC --defsym=lbVector_CrossprodNormalized=0x8000D530
          --defsym=asinf=0x80022DBC --defsym=sinf=0x803263D4 --defsym=cosf=0x80326240)
korv_guest_code(TARGET game_test_support NAME sub36c_angle_clamp SOURCES sub36c_angle_clamp.s BASE 0x801C5AEC
  LDFLAGS --defsym=lbVector_EulerAnglesFromONB=0x8000DF0C)
korv_guest_code(TARGET game_test_support NAME sub36c_vector_callees SOURCES sub36c_vector_callees.s BASE 0x8000D2EC)
korv_guest_code(TARGET game_test_support NAME sub36c_math_callees SOURCES sub36c_math_callees.s BASE 0x80326240)
korv_guest_code(TARGET game_test_support NAME sub36c_asin_callee SOURCES sub36c_asin_callee.s BASE 0x80022DBC)
korv_guest_code(TARGET game_test_support NAME sub36c_spline_callee SOURCES sub36c_spline_callee.s BASE 0x80378A94)
korv_guest_code(TARGET game_test_support NAME sub36c_segment_update SOURCES sub36c_segment_update.s BASE 0x801CA43C
  LDFLAGS --defsym=lb_8000B1CC=0x8000B1CC --defsym=TUL_Randf=0x80380528 --defsym=grLib_801C9874=0x801C9874)
korv_guest_code(TARGET game_test_support NAME sub36c_to_world SOURCES sub36c_to_world.s BASE 0x8000B1CC)
korv_guest_code(TARGET game_test_support NAME sub36c_randf SOURCES sub36c_randf.s BASE 0x80380528)
korv_guest_code(TARGET game_test_support NAME sub36c_segment_callback SOURCES sub36c_segment_callback.s BASE 0x80A80000)
korv_guest_code(TARGET game_test_support NAME sub36c_object_end SOURCES sub36c_object_end.s BASE 0x801C9874)
